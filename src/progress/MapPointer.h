#pragma once
// The one pointer the map reacts to: the first finger, or on the desktop the mouse.

#include "platform/Math.h"

namespace engine {
class World;
}

class MapPointer {
public:
    enum class Phase { None, Began, Held, Ended, Canceled };

    /// Nothing to follow: no finger down (on a phone), and no mouse pointer.
    bool valid = false;
    Phase phase = Phase::None;
    /// Screen position of the finger or the mouse.
    engine::Vector2 position;
    /// Fingers on the screen (0 when the mouse is the pointer).
    int touches = 0;

    bool Pressed() const { return phase == Phase::Began; }
    bool Released() const { return phase == Phase::Ended; }

    /// The pointer of this frame.
    static MapPointer Read(engine::World& world);
};
