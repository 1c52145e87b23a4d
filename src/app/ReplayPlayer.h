#pragma once
// Plays a replay back through the world's input: each recorded event is queued in the frame it
// applied in, each frame gets its recorded time step, and every settled shot's board is compared
// with the recorded one. The verdict names the first shot whose board differs.

#include <string>

#include "app/ReplayFile.h"
#include "app/ShotWatch.h"
#include "platform/Event.h"

namespace engine {
class World;
class Input;
} // namespace engine

class ReplayPlayer {
public:
    ReplayPlayer(engine::World& world, ReplayFile replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    /// The time step of the world's next frame.
    float NextFrameSeconds() const;
    /// True once every recorded frame has run.
    bool Done() const;

    struct Verdict {
        bool same = false;
        std::string message;
    };
    /// Compares the run so far with the recording.
    Verdict Compare() const;

private:
    /// Puts the world where the recorded run stood when it began: profile, random source, clock.
    void Restore(const ReplayStart& start);
    void Feed(engine::Input& input);
    void AfterFrame();

    engine::World& world_;
    ReplayFile replay_;
    ShotWatch watch_;
    size_t nextEvent_ = 0;
    /// The first shot that differs, as a message; empty while every shot matched.
    std::string firstDifference_;
    engine::Event<>::Id frameEnded_ = 0;
};
