#pragma once
// The four boosters (fire, triple, water, grow): choosing one and shooting it, plus the meter filling.

#include "Clip.h"

namespace soundgen {

class Random;

enum class Powerup { Fire, Triple, Water, Grow };

/// The booster meter filling up: a rising shimmer.
Clip PowerupFillSound(Random& random);
/// Tapping a booster to arm it.
Clip PowerupClickSound(Powerup powerup, Random& random);
/// Shooting an armed booster.
Clip PowerupShootSound(Powerup powerup, Random& random);

} // namespace soundgen
