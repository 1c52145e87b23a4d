#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that
// co_awaits one of the waits below. Starting it (Behaviour::StartCoroutine) runs its first step
// at once; the World resumes it at the point of the frame that its wait names. A routine belongs
// to a behaviour and stops with it, with its object's deactivation and on request.
//
// Write routines as member functions or free functions taking their inputs by value, never as
// capturing lambdas: the lambda object dies before the routine does.

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Ref.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
class RoutineHandle;
struct RoutineState;
struct WaitForSeconds;
struct NextFrame;
struct WaitForFixedUpdate;
struct WaitForEndOfFrame;
struct WaitUntil;
namespace detail {
struct SuspendFor;
struct AwaitRoutine;
} // namespace detail

class Routine {
public:
    struct promise_type {
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        detail::SuspendFor await_transform(WaitForSeconds wait);
        detail::SuspendFor await_transform(NextFrame wait);
        detail::SuspendFor await_transform(WaitForFixedUpdate wait);
        detail::SuspendFor await_transform(WaitForEndOfFrame wait);
        detail::SuspendFor await_transform(WaitUntil wait);
        /// Waits until another started routine finishes (or is stopped).
        detail::AwaitRoutine await_transform(const RoutineHandle& other);
        /// Starts a nested routine under the same owner and waits until it finishes.
        detail::AwaitRoutine await_transform(Routine&& nested);

        RoutineState* state = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// The points of the frame a routine can wait for.
enum class WaitKind { None, NextFrame, Seconds, FixedStep, EndOfFrame, Condition, OtherRoutine };

/// A started routine as its scheduler keeps it.
struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    bool hasOwner = false;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    std::uint64_t registeredAt = 0;
    bool running = false;
    bool done = false;
    bool stopped = false;
    RoutineScheduler* scheduler = nullptr;
};

/// A started routine as its starter sees it; also something to co_await.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    /// True while the routine has not finished and was not stopped.
    bool IsRunning() const;
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {

struct SuspendFor {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
    RoutineState* state = nullptr;
};

struct AwaitRoutine {
    std::shared_ptr<RoutineState> awaited;
    RoutineState* state = nullptr;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};

} // namespace detail

/// Wait `seconds` of game time; resumes after Update of the frame in which the time is reached.
struct WaitForSeconds {
    float seconds;
};
/// Wait for the next frame; resumes after Update.
struct NextFrame {};
/// Wait for the next physics step; resumes right after its contacts are delivered.
struct WaitForFixedUpdate {};
/// Wait for the end of this frame (after rendering).
struct WaitForEndOfFrame {};
/// Wait until the condition holds; checked after Update of every frame.
struct WaitUntil {
    std::function<bool()> condition;
};

/// Runs every routine of one World at its points of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine; its first step runs before this returns.
    RoutineHandle Start(Routine routine, Behaviour* owner);
    /// Stops one routine; its frame is freed at a safe point.
    void Stop(const std::shared_ptr<RoutineState>& state);
    /// Stops every routine owned by `owner`.
    void StopAllOf(const Behaviour* owner);

    /// Resumes the routines whose wait of `kind` is over.
    void ResumeDue(WaitKind kind);
    /// Resumes the routines waiting for the next frame, for seconds or for a condition.
    void ResumeFrameWaits();

    size_t ActiveCount() const;
    /// Seconds of game time until a routine is due to go on by itself: 0 when one waits for the
    /// next frame, a condition, the end of the frame or a physics step; the time to the first
    /// wait for seconds to end; infinity when none is due (all wait for other routines or none runs).
    double SecondsUntilDue() const;
    double Now() const { return clock_(); }
    /// The routine whose step is running, if any (nested starts inherit its owner).
    RoutineState* Current() const { return current_; }
    std::uint64_t NextSequence() { return ++sequence_; }

private:
    friend struct detail::AwaitRoutine;
    void ResumePass(std::initializer_list<WaitKind> kinds);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    /// Resumes the routines waiting for `state`, which finished or was stopped.
    void ReleaseWaitersOf(const std::shared_ptr<RoutineState>& state);
    bool IsDue(const RoutineState& state, WaitKind kind, std::uint64_t passStart) const;
    bool OwnerGone(const RoutineState& state) const;
    /// The routine is about to finish or be stopped: its owner has one running routine less.
    static void NoteEnded(RoutineState& state);
    void Collect();

    std::function<double()> clock_;
    std::vector<std::shared_ptr<RoutineState>> states_;
    RoutineState* current_ = nullptr;
    std::uint64_t sequence_ = 0;
    /// A routine finished or was stopped since the last collection.
    bool collectDue_ = false;
    /// Passes running: they go through states_ by index, so nothing is collected until they end.
    int passes_ = 0;
};

} // namespace engine
