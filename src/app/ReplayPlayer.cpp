/*
 * Drives a world from a recording and watches for the first point where the two part. Construction
 * puts the world at the recorded start, if there is one, and then hooks into its input and its end
 * of frame. From then on Feed pushes the events due in a frame, and AfterFrame holds a newly
 * settled shot against the recorded one. Timing matches only if the caller runs each frame with
 * the step from NextFrameSeconds; once Done is true, Compare gives the verdict.
 */
#include "app/ReplayPlayer.h"

#include <fmt/format.h>

#include <type_traits>

#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

ReplayPlayer::ReplayPlayer(engine::World& world, ReplayFile replay)
    : world_(world), replay_(std::move(replay)), watch_(world) {
    if (replay_.start) Restore(*replay_.start);
    world_.input().SetReplaySource([this](engine::Input& input) { Feed(input); });
    frameEnded_ = world_.FrameEnded.Add([this] { AfterFrame(); });
}

// Both callbacks hold `this`, so they have to go before the player does.
ReplayPlayer::~ReplayPlayer() {
    world_.input().SetReplaySource(nullptr);
    world_.FrameEnded.Remove(frameEnded_);
}

void ReplayPlayer::Restore(const ReplayStart& start) {
    engine::SettingsStore& store = world_.store();
    // Emptied first, so that no key the recorded run did not have can influence the replay.
    store.DeleteAll();
    for (const auto& [key, value] : start.profile)
        std::visit(
            [&, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    store.SetInt(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    store.SetFloat(key, v);
                else
                    store.SetString(key, v);
            },
            value);
    world_.random().SetState({start.randomState, start.randomIncrement});
    // Leaves the frame count at start.frame, so the next frame to run is the replay's FirstFrame.
    world_.RestoreClock(start.time, start.fixedTime, start.frame, start.fixedSteps);
}

float ReplayPlayer::NextFrameSeconds() const {
    // Asked before the clock advances, hence the + 1: at frame count 0 it gives the step of frame
    // 1.
    return replay_.StepSeconds(static_cast<long>(world_.time().frameCount()) + 1);
}

bool ReplayPlayer::Done() const {
    // Both are counted from the start of the session: a replay that starts at frame 300 with
    // `frames` 900 plays 600 frames.
    return world_.time().frameCount() >= replay_.end.frames;
}

void ReplayPlayer::Feed(engine::Input& input) {
    // The input step runs after the clock advanced: frameCount is this frame's number.
    long frame = static_cast<long>(world_.time().frameCount());
    for (; nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame; ++nextEvent_)
        input.Push(replay_.events[nextEvent_].event);
}

void ReplayPlayer::AfterFrame() {
    // The watch goes first in this test because it has to run in every frame, even after a
    // difference was found: Compare still needs its checkpoints and result. Later differences are
    // ignored, as they may just follow from the first.
    if (!watch_.AfterFrame() || !firstDifference_.empty()) return;
    const ReplayCheckpoint& now = watch_.checkpoints().back();
    size_t index = static_cast<size_t>(now.shot - 1);
    if (index >= replay_.checkpoints.size()) {
        firstDifference_ =
            fmt::format("shot {} (frame {}) was never shot in the recording", now.shot, now.frame);
        return;
    }
    const ReplayCheckpoint& then = replay_.checkpoints[index];
    if (now.frame != then.frame)
        firstDifference_ = fmt::format("shot {} settled in frame {}, in the recording in frame {}", now.shot,
                                       now.frame, then.frame);
    else if (now.board != then.board)
        firstDifference_ = fmt::format("after shot {} (frame {}) the board differs from the recording's",
                                       now.shot, now.frame);
}

ReplayPlayer::Verdict ReplayPlayer::Compare() const {
    ReplayResult now = watch_.Result();
    std::string first = firstDifference_;
    size_t shots = watch_.checkpoints().size();
    // Catches a replay with fewer shots than the recording, which AfterFrame cannot notice: with 3
    // settled of 5, index 3 is shot 4, the first one missing.
    if (first.empty() && shots < replay_.checkpoints.size()) {
        const ReplayCheckpoint& missing = replay_.checkpoints[shots];
        first = fmt::format("shot {} of the recording (frame {}) never settled", missing.shot, missing.frame);
    }
    // Matching boards are not enough; the score, stars, moves or frame counts may still differ.
    if (first.empty() && now == replay_.end)
        return {true, "The replay matches the recording: " + now.Describe()};
    std::string where = first.empty() ? "every shot's board matched" : "first difference: " + first;
    return {false, fmt::format("The replay differs from the recording ({}).\n  replayed: {}\n  recorded: {}",
                               where, now.Describe(), replay_.end.Describe())};
}
