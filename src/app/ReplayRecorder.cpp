#include "app/ReplayRecorder.h"

#include "platform/Input.h"
#include "platform/World.h"

ReplayRecorder::ReplayRecorder(engine::World& world, ReplayFile start)
    : world_(world), file_(std::move(start)), watch_(world) {
    world_.input().SetObserver([this](const engine::InputEvent& event) {
        file_.events.push_back({static_cast<long>(world_.time().frameCount()), event});
    });
    frameEnded_ = world_.FrameEnded.Add([this] { AfterFrame(); });
}

ReplayRecorder::~ReplayRecorder() {
    world_.input().SetObserver(nullptr);
    world_.FrameEnded.Remove(frameEnded_);
}

void ReplayRecorder::AfterFrame() {
    file_.AddStep(static_cast<long>(world_.time().frameCount()), world_.time().deltaTime());
    watch_.AfterFrame();
}

ReplayFile ReplayRecorder::Replay() const {
    ReplayFile replay = file_;
    replay.checkpoints = watch_.checkpoints();
    replay.end = watch_.Result();
    return replay;
}
