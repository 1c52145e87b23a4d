/*
 * Reduces touch and mouse input to one pointer value for the current frame. Fingers come first;
 * the mouse is read only when there are no touches and the platform is not mobile. Nothing is kept
 * between calls, so callers have to remember presses themselves.
 */
#include "progress/MapPointer.h"

#include "platform/Input.h"
#include "platform/World.h"

MapPointer MapPointer::Read(engine::World& world) {
    const engine::Input& input = world.input();
    MapPointer pointer;
    pointer.touches = input.touchCount();
    if (pointer.touches > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        pointer.valid = true;
        pointer.position = touch.position;
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            pointer.phase = Phase::Began;
            break;
        case engine::TouchPhase::Ended:
            pointer.phase = Phase::Ended;
            break;
        case engine::TouchPhase::Canceled:
            pointer.phase = Phase::Canceled;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            pointer.phase = Phase::Held;
            break;
        }
        return pointer;
    }
    // On a phone only a finger points; on the desktop the mouse is the one finger.
    if (world.application().IsMobile()) return pointer;
    // The mouse counts as valid even with no button down; the phase then stays None, which still
    // lets callers track hovering.
    pointer.valid = true;
    pointer.position = input.mousePosition();
    // The press and release edges are tested before the held state, so a frame reporting both
    // yields the edge.
    if (input.GetMouseButtonDown(0))
        pointer.phase = Phase::Began;
    else if (input.GetMouseButtonUp(0))
        pointer.phase = Phase::Ended;
    else if (input.GetMouseButton(0))
        pointer.phase = Phase::Held;
    return pointer;
}
