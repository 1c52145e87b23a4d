#pragma once
// A scripted component: the hooks the engine calls, timed routines and delayed calls.
// "Shown"/"hidden" are OnEnable/OnDisable; "switched on/off" is enabled.

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

/// The every-frame hooks, each a bit: the world passes over a behaviour only for the hooks it
/// has its own code for.
enum class FrameHook : unsigned { Update = 1, LateUpdate = 2, FixedUpdate = 4, OnGUI = 8 };

class Behaviour : public Component {
public:
    ~Behaviour() override;

    /// Starts a routine owned by this behaviour; its first step runs before this returns.
    RoutineHandle StartCoroutine(Routine routine);
    /// Stops one routine of this behaviour (an empty or finished handle is ignored).
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every routine of this behaviour.
    void StopAllCoroutines();
    /// Calls `call` after `seconds` of game time, unless cancelled or the behaviour is gone.
    void Invoke(std::function<void()> call, float seconds);
    /// Calls `call` after `seconds`, then every `repeatSeconds`.
    void InvokeRepeating(std::function<void()> call, float seconds, float repeatSeconds);
    /// Cancels every delayed call of this behaviour.
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reaching these means the behaviour has no code of its own for the hook: it is left out
    // of that pass from then on.
    virtual void Update() { Unhook(FrameHook::Update); }
    virtual void LateUpdate() { Unhook(FrameHook::LateUpdate); }
    virtual void FixedUpdate() { Unhook(FrameHook::FixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    virtual void OnGUI() { Unhook(FrameHook::OnGUI); }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    bool started() const { return started_; }
    /// False once the behaviour turned out to have nothing to do in that hook.
    bool Hooks(FrameHook hook) const { return (unhooked_ & static_cast<unsigned>(hook)) == 0; }

protected:
    Behaviour() { behaviour_ = this; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    void OnLiveChanged(bool live) override;
    void Unhook(FrameHook hook);

    bool awakened_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    unsigned unhooked_ = 0;
    /// Attached after every behaviour with a smaller number (the order of the frame passes).
    std::uint64_t attachOrder_ = 0;
    /// Routines of this behaviour neither finished nor stopped (most have none to stop).
    size_t runningRoutines_ = 0;
    /// Where this behaviour's entry stood in each of the world's pass lists when last looked
    /// up: checked before use, searched for again when entries came before it.
    std::uint32_t passPlaces_[4] = {};
};

} // namespace engine
