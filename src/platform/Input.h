#pragma once
// Input of the frame: touches (id, phase, position), the primary mouse button and pointer, keys
// (Escape is the back key), the window's focus and the application's pause, and whether the
// pointer is over a user-interface control.
// Events come from a source: scripted (tests, autoplay) or the window backend, whose gamepad
// buttons arrive as the keys they stand for. Every event goes through Push, one queue, and enters
// the game in the frame's input step, so a recorder watching there sees all of them; events the
// game derives from others (the keyboard's aim as a pointer) say so.
// Positions are in screen pixels from the lower-left corner.

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "platform/Math.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, F11, W, L, D, M, Tab, Left, Right, Up, Shift };

struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Focus,
        Pause
    };
    Kind kind;
    /// The finger of a touch; for Focus and Pause 1 (gained, paused) or 0.
    int id = 0;
    Vector2 position;
    KeyCode key = KeyCode::Escape;
    /// Made by the game from other input (replaying that input makes it again).
    bool derived = false;
};

class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // --- read by the game -------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
    /// The back key (Escape, Android back) went down this frame.
    bool BackPressed() const { return GetKeyDown(KeyCode::Escape); }
    /// True when the pointer (-1: the mouse; else a finger id) is over a user-interface control.
    bool IsPointerOverUI(int pointerId = -1) const;

    // --- fed by a source ----------------------------------------------------------------------
    /// Queues an event for the next frame's input step.
    void Push(InputEvent event) { queue_.push_back(event); }
    void MouseDown(Vector2 p) { Push({InputEvent::Kind::MouseDown, 0, p}); }
    void MouseMove(Vector2 p) { Push({InputEvent::Kind::MouseMove, 0, p}); }
    void MouseUp(Vector2 p) { Push({InputEvent::Kind::MouseUp, 0, p}); }
    void TouchDown(int id, Vector2 p) { Push({InputEvent::Kind::TouchDown, id, p}); }
    void TouchMove(int id, Vector2 p) { Push({InputEvent::Kind::TouchMove, id, p}); }
    void TouchUp(int id, Vector2 p) { Push({InputEvent::Kind::TouchUp, id, p}); }
    void KeyDown(KeyCode key) { Push({InputEvent::Kind::KeyDown, 0, {}, key}); }
    void KeyUp(KeyCode key) { Push({InputEvent::Kind::KeyUp, 0, {}, key}); }
    /// The window gained (true) or lost the focus.
    void Focus(bool focused) { Push({InputEvent::Kind::Focus, focused ? 1 : 0, {}}); }
    /// The application went to the background (true) or came back.
    void Pause(bool paused) { Push({InputEvent::Kind::Pause, paused ? 1 : 0, {}}); }
    /// Key down this frame and up the next.
    void TapKey(KeyCode key);
    /// Pulls live events (window backend) into the queue each frame.
    void SetPoller(std::function<void(Input&)> poller) { poller_ = std::move(poller); }
    /// Sees every event as it applies, in the frame it applies (a replay recorder).
    void SetObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    /// While set, the poller's live events are dropped and this source queues the frame's events
    /// instead (a replay playing back): what the player does then does not steer it.
    void SetReplaySource(std::function<void(Input&)> source) { replaySource_ = std::move(source); }
    /// Events applied so far (an idle watch compares it from frame to frame).
    std::uint64_t eventsApplied() const { return eventsApplied_; }
    /// Live events the replay source kept out of the game so far.
    std::uint64_t liveEventsDropped() const { return liveEventsDropped_; }
    /// Answers "is this screen point over a control" (set by the user-interface layer).
    void SetPointerOverUIProvider(std::function<bool(Vector2)> provider) { overUI_ = std::move(provider); }

    /// The frame's input step: yesterday's ups and downs end, queued events apply.
    void BeginFrame();

private:
    void Apply(const InputEvent& event);
    Touch* FindTouch(int id);

    World& world_;
    std::deque<InputEvent> queue_;
    std::vector<KeyCode> releaseNextFrame_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    std::function<void(Input&)> poller_;
    std::function<void(const InputEvent&)> observer_;
    std::function<void(Input&)> replaySource_;
    std::uint64_t eventsApplied_ = 0;
    std::uint64_t liveEventsDropped_ = 0;
    std::function<bool(Vector2)> overUI_;
};

} // namespace engine
