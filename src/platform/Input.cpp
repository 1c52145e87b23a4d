/*
 * Turns queued events into the per-frame state that the game polls. BeginFrame expires last
 * frame's one-frame state, lets the poller or replay source fill the queue, then passes events in
 * arrival order to Apply, which updates touches, mouse and keys or forwards focus and pause to the
 * world.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

#include "platform/World.h"

namespace engine {

void Input::TapKey(KeyCode key) {
    KeyDown(key);
    releaseNextFrame_.push_back(key);
}

// Negative ids ask about the mouse; other ids need a listed touch. With no provider or no such
// touch the answer is false.
bool Input::IsPointerOverUI(int pointerId) const {
    if (!overUI_) return false;
    if (pointerId < 0) return overUI_(mousePosition_);
    for (const Touch& t : touches_)
        if (t.fingerId == pointerId) return overUI_(t.position);
    return false;
}

Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // A finished touch stays listed through the frame in which it ended, so the game can still
    // read that phase.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_)
        t.phase = TouchPhase::Stationary;
    mouseDown_ = mouseUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    for (KeyCode key : std::exchange(releaseNextFrame_, {}))
        KeyUp(key);
    // Key releases queued above and events left from earlier frames lie before this mark, so a
    // replay cuts away only what the poller added.
    size_t queuedBefore = queue_.size();
    if (poller_) poller_(*this);
    if (replaySource_) {
        liveEventsDropped_ += queue_.size() - queuedBefore;
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(queuedBefore), queue_.end());
        replaySource_(*this);
    }
    // One frame sees at most one press and one release of the mouse, like a real frame would;
    // the rest waits for the next frame.
    bool pressed = false, released = false;
    // With down, up, down, up queued, the first two apply now; the second down stops the loop and
    // holds back everything behind it, keeping the order.
    while (!queue_.empty()) {
        const InputEvent& e = queue_.front();
        if ((e.kind == InputEvent::Kind::MouseDown && (pressed || released)) ||
            (e.kind == InputEvent::Kind::MouseUp && released))
            break;
        pressed |= e.kind == InputEvent::Kind::MouseDown;
        released |= e.kind == InputEvent::Kind::MouseUp;
        Apply(e);
        queue_.pop_front();
    }
}

void Input::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    if (observer_) observer_(e);
    ++eventsApplied_;
    switch (e.kind) {
    case K::MouseDown:
        mousePosition_ = e.position;
        mouseDown_ = mouseHeld_ = true;
        break;
    case K::MouseMove:
        mousePosition_ = e.position;
        break;
    case K::MouseUp:
        mousePosition_ = e.position;
        mouseUp_ = true;
        mouseHeld_ = false;
        break;
    case K::TouchDown:
        touches_.push_back({e.id, e.position, TouchPhase::Began});
        break;
    case K::TouchMove:
        if (Touch* t = FindTouch(e.id)) {
            t->position = e.position;
            // A touch that starts and moves within one frame stays Began, so its start is not
            // lost.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
    case K::TouchUp:
        if (Touch* t = FindTouch(e.id)) {
            t->position = e.position;
            t->phase = TouchPhase::Ended;
        }
        break;
    case K::KeyDown:
        keysDown_.insert(e.key);
        keysHeld_.insert(e.key);
        break;
    case K::KeyUp:
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
        break;
    case K::Focus:
        world_.SendApplicationFocus(e.id != 0);
        break;
    case K::Pause:
        world_.SendApplicationPause(e.id != 0);
        break;
    }
}

} // namespace engine
