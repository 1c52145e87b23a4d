/*
 * Runs coroutines as routines that pause at co_await and are picked up again by the scheduler.
 * Each await records in the routine's RoutineState what it waits for, and a later pass over
 * states_ resumes those that are due; a routine waiting for another is resumed when that one ends.
 * Ending only marks a state done or stopped. Collect destroys the frame afterwards, once no pass
 * is under way and the routine is not inside its own step.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the frame goes on.
    try {
        // Rethrowing the current exception lets the catch clauses below read its type and message.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

detail::SuspendFor Routine::promise_type::await_transform(WaitForSeconds wait) {
    return {WaitKind::Seconds, wait.seconds, {}, state};
}
detail::SuspendFor Routine::promise_type::await_transform(NextFrame) {
    return {WaitKind::NextFrame, 0, {}, state};
}
detail::SuspendFor Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return {WaitKind::FixedStep, 0, {}, state};
}
detail::SuspendFor Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {WaitKind::EndOfFrame, 0, {}, state};
}
detail::SuspendFor Routine::promise_type::await_transform(WaitUntil wait) {
    return {WaitKind::Condition, 0, std::move(wait.condition), state};
}
detail::AwaitRoutine Routine::promise_type::await_transform(const RoutineHandle& other) {
    return {other.State(), state};
}
// The nested routine starts at once under the same owner. If it ends without waiting, await_ready
// is already true and the caller goes on without suspending.
detail::AwaitRoutine Routine::promise_type::await_transform(Routine&& nested) {
    Behaviour* owner = state->hasOwner ? state->owner.Get() : nullptr;
    RoutineHandle started = state->scheduler->Start(std::move(nested), owner);
    return {started.State(), state};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The state is held weakly, so a handle whose state has been collected reads as not running.
bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

// Only records the wait; the passes do the resuming. With Now() at 10 and a wait of 0.5 seconds,
// resumeAt is 10.5.
void detail::SuspendFor::await_suspend(std::coroutine_handle<>) {
    state->wait = kind;
    state->condition = std::move(condition);
    state->resumeAt = state->scheduler->Now() + seconds;
    state->registeredAt = state->scheduler->NextSequence();
}

bool detail::AwaitRoutine::await_ready() const noexcept {
    // Waiters are released when the awaited routine ends, so waiting for one that has already
    // ended would never be answered.
    return !awaited || awaited->done || awaited->stopped;
}

void detail::AwaitRoutine::await_suspend(std::coroutine_handle<>) {
    state->wait = WaitKind::OtherRoutine;
    state->awaited = awaited;
    state->registeredAt = state->scheduler->NextSequence();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    // From here the frame belongs to the scheduler, which has to destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->hasOwner = owner != nullptr;
    state->owner = Ref<Behaviour>(owner);
    state->scheduler = this;
    if (owner) ++owner->runningRoutines_;
    // The promise link and the list entry must exist before Resume, because the body runs right
    // away and its first co_await reads the state.
    handle.promise().state = state.get();
    states_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->stopped || !state->handle) return;
    if (OwnerGone(*state)) {
        Stop(state);
        return;
    }
    // A step may start or release other routines, so Resume nests. Restoring the previous value
    // keeps current_ set until the outermost step returns, and only then may Collect run from
    // here.
    RoutineState* previous = current_;
    current_ = state.get();
    state->running = true;
    // The old wait is cleared before resuming, since the next co_await inside the step fills these
    // fields again.
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->awaited.reset();
    state->handle.resume();
    state->running = false;
    current_ = previous;
    if (state->handle.done()) Finish(state);
    if (!current_) Collect();
}

void RoutineScheduler::NoteEnded(RoutineState& state) {
    // The owner's count must drop once per routine, so callers run this before they set done or
    // stopped.
    if (state.done || state.stopped || !state.hasOwner) return;
    if (Behaviour* owner = state.owner.Get()) --owner->runningRoutines_;
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    NoteEnded(*state);
    state->done = true;
    collectDue_ = true;
    ReleaseWaitersOf(state);
}

void RoutineScheduler::ReleaseWaitersOf(const std::shared_ptr<RoutineState>& state) {
    // Routines waiting on this one go on at once, in the order they started; one that an
    // earlier waiter stopped or set waiting for something else stays.
    std::vector<std::shared_ptr<RoutineState>> waiters;
    for (auto& waiter : states_)
        if (waiter->wait == WaitKind::OtherRoutine && waiter->awaited == state) waiters.push_back(waiter);
    for (auto& waiter : waiters)
        if (waiter->wait == WaitKind::OtherRoutine && waiter->awaited == state) Resume(waiter);
}

// Does not interrupt a routine inside its own step: it runs on to its next suspension and is never
// resumed after that. A routine it was waiting for keeps running.
void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done || state->stopped) return;
    NoteEnded(*state);
    state->stopped = true;
    collectDue_ = true;
    state->wait = WaitKind::None;
    state->condition = nullptr;
    // A waiter of a stopped routine is released as if it had finished.
    ReleaseWaitersOf(state);
    if (!current_) Collect();
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    if (owner && owner->runningRoutines_ == 0) return;
    std::vector<std::shared_ptr<RoutineState>> owned;
    // Raw() still matches an owner whose token has already expired, where Get() would give
    // nullptr.
    for (auto& s : states_)
        if (s->hasOwner && s->owner.Raw() == owner && !s->done && !s->stopped) owned.push_back(s);
    // All are marked first so that stopping one cannot resume another of the same owner: if A
    // waits for B, stopping B would otherwise run A once more. The mark is lifted just before each
    // Stop, which would return early on it.
    for (auto& s : owned)
        s->stopped = true;
    for (auto& s : owned) {
        s->stopped = false;
        Stop(s);
    }
}

// A hidden owner counts as gone, so its routines are stopped, not paused. A routine started
// without an owner is exempt.
bool RoutineScheduler::OwnerGone(const RoutineState& state) const {
    if (!state.hasOwner) return false;
    Behaviour* owner = state.owner.Get();
    return !owner || owner->removed() || !owner->gameObject().activeInHierarchy() ||
           owner->gameObject().destroying();
}

bool RoutineScheduler::IsDue(const RoutineState& state, WaitKind kind, std::uint64_t passStart) const {
    // With passStart 40, a wait registered as 39 may be due, while one registered as 41 is left
    // for a later pass.
    if (state.done || state.stopped || state.running || state.wait != kind || state.registeredAt >= passStart)
        return false;
    switch (kind) {
    case WaitKind::Seconds:
        return Now() >= state.resumeAt;
    case WaitKind::Condition:
        return !state.condition || state.condition();
    default:
        return true;
    }
}

void RoutineScheduler::ResumeDue(WaitKind kind) {
    ResumePass({kind});
}

void RoutineScheduler::ResumeFrameWaits() {
    // One pass for the three kinds resumes a routine at most once. In separate passes, one woken
    // by NextFrame that then awaits zero seconds could run twice.
    ResumePass({WaitKind::NextFrame, WaitKind::Seconds, WaitKind::Condition});
}

void RoutineScheduler::ResumePass(std::initializer_list<WaitKind> kinds) {
    // Routines that start waiting during the pass wait for the next one; those started during
    // it come after `count` and are left for the next pass too.
    std::uint64_t passStart = NextSequence();
    // Holds Collect off, so nothing is erased and the indexes below stay valid.
    ++passes_;
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        const RoutineState& s = *states_[i];
        if (s.done || s.stopped) continue;
        if (OwnerGone(s)) {
            Stop(std::shared_ptr<RoutineState>(states_[i]));
            continue;
        }
        for (WaitKind kind : kinds)
            if (IsDue(s, kind, passStart)) {
                // Passes a copy of the pointer, because a routine started during the step can make
                // states_ reallocate.
                Resume(std::shared_ptr<RoutineState>(states_[i]));
                break;
            }
    }
    --passes_;
    Collect();
}

size_t RoutineScheduler::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->done && !s->stopped; }));
}

// Infinity means no routine needs a pass on its own account. With Now() at 10 and waits due at 11
// and 12.5 the result is 1; an overdue wait gives 0.
double RoutineScheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& s : states_) {
        if (s->done || s->stopped) continue;
        switch (s->wait) {
        case WaitKind::Seconds:
            soonest = std::min(soonest, std::max(0.0, s->resumeAt - Now()));
            break;
        case WaitKind::OtherRoutine:
            // Adds nothing, as the awaited routine has its own entry in the list.
            break;
        default:
            return 0;
        }
    }
    return soonest;
}

void RoutineScheduler::Collect() {
    // Only routines that finished or were stopped go; one still inside its step stays for later.
    if (!collectDue_ || passes_ > 0) return;
    collectDue_ = false;
    std::erase_if(states_, [this](const std::shared_ptr<RoutineState>& s) {
        if (!(s->done || s->stopped)) return false;
        if (s->running) {
            // Destroying a coroutine while it executes is undefined, so the flag is raised again
            // for a later Collect.
            collectDue_ = true;
            return false;
        }
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return true;
    });
}

} // namespace engine
