#pragma once
// Last step before a clip is written: tone shaping, level and clean ends.

#include "Clip.h"

namespace soundgen {

/// Peak level every finished clip is normalised to: -3 dBFS.
inline constexpr double kTargetPeak = 0.7079457843841379;

/// Finishes a one-shot: tames the top end and rumble, normalises and fades both ends.
void FinishEffect(Clip& clip);
/// Finishes a loop: the same shaping run circularly, normalised, rotated to start on a zero crossing.
void FinishLoop(Clip& clip);

} // namespace soundgen
