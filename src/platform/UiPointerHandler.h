#pragma once
// What a user-interface component implements to receive pointer events from the event system.
// Components mix it in next to their Component base.

#include "platform/Math.h"

namespace engine {

struct UiPointerEvent {
    /// -1 for the mouse, else the finger id.
    int pointerId = -1;
    /// Screen pixels, lower-left origin.
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the previous drag event, in screen pixels.
    Vector2 delta;
};

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnPointerEnter(const UiPointerEvent& e) { (void)e; }
    virtual void OnPointerExit(const UiPointerEvent& e) { (void)e; }
    virtual void OnPointerDown(const UiPointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const UiPointerEvent& e) { (void)e; }
    /// Press and release on the same control without a drag in between.
    virtual void OnPointerClick(const UiPointerEvent& e) { (void)e; }
    /// True when this handler takes drags (a drag then cancels the click).
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const UiPointerEvent& e) { (void)e; }
    virtual void OnDrag(const UiPointerEvent& e) { (void)e; }
    virtual void OnEndDrag(const UiPointerEvent& e) { (void)e; }
};

} // namespace engine
