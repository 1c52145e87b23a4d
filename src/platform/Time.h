#pragma once
// The game clock. During a physics step time() and deltaTime() read the physics-step clock.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Game seconds since the world started (the physics-step clock inside a physics step).
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Seconds of this frame (the physics step length inside a physics step).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double fixedTimeAsDouble() const { return fixedTime_; }
    /// Frames started so far; the first frame is number 1.
    std::int64_t frameCount() const { return frameCount_; }
    /// Physics steps run so far.
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedTimeStep() const { return inFixedStep_; }
    /// Longest frame time the clock accepts; longer frames are clamped to it.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class World;
    double time_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    int targetFrameRate_ = 60;
};

} // namespace engine
