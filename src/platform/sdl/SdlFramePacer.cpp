/*
 * Measures frame times on a steady clock and sleeps until a running deadline, which
 * WaitForDeadline moves on by a period and the other two waits reset to now.
 */
#include "platform/sdl/SdlFramePacer.h"

#include <SDL.h>

#include <cmath>
#include <thread>

namespace engine {

namespace {

SdlFramePacer::Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<SdlFramePacer::Clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

SdlFramePacer::SdlFramePacer() : frameStart_(Clock::now()), deadline_(frameStart_) {}

double SdlFramePacer::StartFrame() {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return seconds;
}

double SdlFramePacer::SinceFrameStart() const {
    return std::chrono::duration<double>(Clock::now() - frameStart_).count();
}

void SdlFramePacer::WaitForDeadline(double period) {
    Clock::time_point now = Clock::now();
    deadline_ += Seconds(period);
    // With a 10 ms period and a deadline moved to 100, waking at 108 keeps it and the sleep
    // returns at once; at 111 the count restarts from 111.
    if (now > deadline_ + Seconds(period)) deadline_ = now;
    std::this_thread::sleep_until(deadline_);
}

void SdlFramePacer::FollowDisplay() {
    deadline_ = Clock::now();
}

void SdlFramePacer::WaitForEvent(double seconds) {
    if (seconds > 0) {
        // SDL counts whole milliseconds; rounding up never wakes before the time.
        int ms = static_cast<int>(std::ceil(seconds * 1000.0));
        // Given no event to fill in, SDL leaves the arrived one queued for the next poll.
        SDL_WaitEventTimeout(nullptr, ms);
    }
    deadline_ = Clock::now();
}

} // namespace engine
