/*
 * Defines the class-wide boost flags, both off at program start.
 */
#include "rules/BoostVariables.h"

bool BoostVariables::AimBoost = false;
bool BoostVariables::ExtraSwitchBallsBoost = false;

void BoostVariables::ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
}
