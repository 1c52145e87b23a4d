#pragma once
// The number label of a map marker: read from the marker's object name ("Level12" shows 12).

#include "platform/Behaviour.h"

class MapLevelNumber : public engine::Behaviour {
public:
    void Awake() override;

    /// The number in a marker name such as "Level12"; 0 when there is none.
    static int NumberFromName(const std::string& name);
};
