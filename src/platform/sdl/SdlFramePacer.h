#pragma once
// Keeps a window's frames at the target rate, and lets it sleep while nothing happens.
//
// Frames are due at deadlines one period apart, counted from the previous deadline rather than
// from when the sleep ended: sleeps are coarse, yet the rate stays exact (60.0 frames a second,
// not 61.5 as with a sleep of whole milliseconds). A frame that comes more than a period late
// starts a new count instead of rushing to catch up.

#include <chrono>

namespace engine {

class SdlFramePacer {
public:
    using Clock = std::chrono::steady_clock;

    SdlFramePacer();
    /// A frame starts now; returns the seconds since the previous one started.
    double StartFrame();
    /// Seconds since the current frame started.
    double SinceFrameStart() const;
    /// Sleeps until the next deadline, `period` seconds after the previous one.
    void WaitForDeadline(double period);
    /// The display's refresh already waited (a present with vsync): the next deadline counts
    /// from now, with no sleep of its own.
    void FollowDisplay();
    /// Waits up to `seconds` or until an input event arrives, whichever comes first; the next
    /// deadline counts from the wake-up.
    void WaitForEvent(double seconds);

private:
    Clock::time_point frameStart_;
    Clock::time_point deadline_;
};

} // namespace engine
