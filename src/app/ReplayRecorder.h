#pragma once
// Records a run as it plays: the events as they enter the game, each frame's time step and a
// board hash every shot; Finish writes the replay.

#include <string>

#include "app/ReplayFile.h"
#include "app/ShotWatch.h"
#include "platform/Event.h"

namespace engine {
class World;
}

class ReplayRecorder {
public:
    /// Starts recording at the world's next frame; `start` carries the header (level, seed, shape).
    ReplayRecorder(engine::World& world, ReplayFile start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Where the world stands now, for a recording that begins in the middle of a session.
    static ReplayStart CaptureStart(engine::World& world);
    /// The replay of the run so far, with its result as it stands.
    ReplayFile Replay() const;
    /// Writes the replay; false (logged) when it could not be written.
    bool Finish(const std::string& path) const { return Replay().Save(path); }

private:
    void AfterFrame();

    engine::World& world_;
    ReplayFile file_;
    ShotWatch watch_;
    engine::Event<>::Id frameEnded_ = 0;
};
