#pragma once
// The boosts in force for the level being played (class-wide).

class BoostVariables {
public:
    static bool AimBoost;
    static bool ExtraSwitchBallsBoost;

    /// Clears every boost in force.
    static void ResetBoosts();
};
