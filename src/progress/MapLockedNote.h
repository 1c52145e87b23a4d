#pragma once
// Says why a tapped marker does not open: shows the note that the level before must be won
// first for a while, and gives the marker a shake.

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

class LevelsMap;
class MapLevel;

class MapLockedNote : public engine::Behaviour {
public:
    /// The note, hidden until a locked marker is tapped.
    engine::Ref<engine::GameObject> note;
    /// Seconds the note stays.
    float seconds = 2.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Shows the note for a tap on locked level `number`.
    void Show(int number);

private:
    engine::Routine Shake(engine::Ref<MapLevel> marker);

    int subscription_ = 0;
    double hideAt_ = 0;
    bool shaking_ = false;
};
