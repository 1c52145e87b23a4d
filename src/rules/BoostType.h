#pragma once
// The boosts a player can buy with gems.

#include <cstdint>

enum class BoostType : std::int32_t {
    /// A third launcher slot that feeds the second, so one more bubble waits in the queue.
    ExtraSwitchBallsBoost = 0,
    /// The bubble in the launcher becomes a rainbow bubble that matches any colour.
    ColorBallBoost = 1,
    /// A longer bent part of the aiming guide, and the launcher's aim glow.
    AimBoost = 2,
    /// Moves added after the moves ran out.
    ExtraMoves = 3,
};
