#pragma once
// Every clip the game plays: its file name, the role the sound player files it under, how to make it.

#include "Clip.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

class Random;

struct CatalogEntry {
    std::string name;
    std::string role;
    bool inList = false; // one of several clips the player picks from by index
    bool loop = false;
    std::function<Clip(Random&)> make;
};

class SoundCatalog {
public:
    /// All clips; entries of a list appear in the list's order.
    static std::vector<CatalogEntry> Entries();
    /// Renders every clip as <name>.wav into directory, then writes sounds.json; throws on failure.
    static void WriteAll(const std::filesystem::path& directory);
};

} // namespace soundgen
