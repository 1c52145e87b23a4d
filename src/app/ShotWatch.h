#pragma once
// Watches a run frame by frame for what a replay compares: a board hash each time a shot has
// settled, the frame the level was decided in and the moves left then.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/ReplayFile.h"
#include "rules/GameState.h"

namespace engine {
class World;
}

class ShotWatch {
public:
    explicit ShotWatch(engine::World& world) : world_(world) {}

    /// Looks at the frame that just ended; true when a shot settled in it (the newest checkpoint).
    bool AfterFrame();
    const std::vector<ReplayCheckpoint>& checkpoints() const { return checkpoints_; }
    /// The run's result as it stands.
    ReplayResult Result() const;
    /// A cheap hash of what lies on the board: every bubble's cell, colour and kind.
    static std::uint64_t BoardHash();

private:
    engine::World& world_;
    GameState last_ = GameState::Loading;
    std::vector<ReplayCheckpoint> checkpoints_;
    std::optional<int> movesAtWin_;
    long decidedFrame_ = 0;
    bool playing_ = false;
};
