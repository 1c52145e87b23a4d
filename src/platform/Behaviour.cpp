/*
 * Passes a behaviour's requests on to the world, which keeps the start queue, routines and delayed
 * calls. Each request names this behaviour as owner, so it can be cancelled by owner.
 */
#include "platform/Behaviour.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::OnLiveChanged(bool live) {
    if (live) {
        OnEnable();
        // Tested after OnEnable, which may itself have hidden or switched off the behaviour. The
        // two flags keep Start from being queued twice when it is shown again.
        if (!started_ && !startQueued_ && isActiveAndEnabled()) {
            startQueued_ = true;
            world().QueueStart(*this);
        }
    } else {
        OnDisable();
    }
}

void Behaviour::Unhook(FrameHook hook) {
    // The bits add up: Update and OnGUI together give 9. An override that calls the base hook ends
    // up here too and loses its pass.
    unhooked_ |= static_cast<unsigned>(hook);
    world().NoteUnhooked(*this, hook);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // A routine needs a shown owner, as it would be stopped at once anyway.
    if (!gameObject().activeInHierarchy() || removed()) {
        Log::Warning("Routine not started: " + name() + " is not shown");
        return {};
    }
    return world().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    world().routines().Stop(handle.State());
}

void Behaviour::StopAllCoroutines() {
    world().routines().StopAllOf(this);
}

void Behaviour::Invoke(std::function<void()> call, float seconds) {
    // The due time is absolute game time, and a repeat of 0 marks a single call.
    world().AddDelayedCall(*this, std::move(call), world().time().timeAsDouble() + seconds, 0);
}

void Behaviour::InvokeRepeating(std::function<void()> call, float seconds, float repeatSeconds) {
    world().AddDelayedCall(*this, std::move(call), world().time().timeAsDouble() + seconds, repeatSeconds);
}

void Behaviour::CancelInvoke() {
    world().CancelDelayedCalls(*this);
}

bool Behaviour::IsInvoking() const {
    return world().HasDelayedCalls(*this);
}

} // namespace engine
