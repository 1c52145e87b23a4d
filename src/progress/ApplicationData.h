#pragma once
// Where a remote folder of game data would be. The game ships all its data and reads nothing
// from afar, so the address stays empty and nothing reads it.

#include <string>

class ApplicationData {
public:
    static inline std::string URL;
};
