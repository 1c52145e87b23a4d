/*
 * Records a running world into a ReplayFile. The input observer stores events with the current
 * frame number, AfterFrame adds time steps and lets the watch follow the shots, and Replay puts
 * these together. The caller fills in the header fields of the file it passes in, with
 * CaptureStart supplying `start` for a recording that begins mid-session.
 */
#include "app/ReplayRecorder.h"

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

ReplayRecorder::ReplayRecorder(engine::World& world, ReplayFile start)
    : world_(world), file_(std::move(start)), watch_(world) {
    world_.input().SetObserver([this](const engine::InputEvent& event) {
        // The game makes derived events again on playback from the events they came from.
        if (event.derived) return;
        file_.events.push_back({static_cast<long>(world_.time().frameCount()), event});
    });
    frameEnded_ = world_.FrameEnded.Add([this] { AfterFrame(); });
}

ReplayRecorder::~ReplayRecorder() {
    world_.input().SetObserver(nullptr);
    world_.FrameEnded.Remove(frameEnded_);
}

// Must run before the first frame to be recorded: taken at frame count 300, it makes 301 the first
// frame. ReplayPlayer::Restore puts these same values back.
ReplayStart ReplayRecorder::CaptureStart(engine::World& world) {
    ReplayStart start;
    const engine::Time& time = world.time();
    start.frame = static_cast<long>(time.frameCount());
    start.time = time.timeAsDouble();
    start.fixedTime = time.fixedTimeAsDouble();
    start.fixedSteps = time.fixedStepCount();
    engine::Random::State random = world.random().GetState();
    start.randomState = random.state;
    start.randomIncrement = random.increment;
    start.profile = world.store().Profile();
    return start;
}

void ReplayRecorder::AfterFrame() {
    // The frame a mid-session recording began in belongs to what came before.
    if (world_.time().frameCount() < file_.FirstFrame()) return;
    file_.AddStep(static_cast<long>(world_.time().frameCount()), world_.time().deltaTime());
    watch_.AfterFrame();
}

// Works on a copy, so it can be called while recording goes on; checkpoints and result are filled
// in here, not in `file_`.
ReplayFile ReplayRecorder::Replay() const {
    ReplayFile replay = file_;
    replay.checkpoints = watch_.checkpoints();
    replay.end = watch_.Result();
    return replay;
}
