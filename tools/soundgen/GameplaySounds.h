#pragma once
// Sounds of the board itself: bubbles popping, falling, the cannon, the special bubbles.

#include "Clip.h"

namespace soundgen {

class Random;

/// Bubbles popping: a soft bloop.
Clip PopsSound(Random& random);
/// One step of a combo; step 0 is the lowest, each step sounds higher.
Clip ComboSound(int step, Random& random);
/// A bubble touching the cluster without popping: a soft tap.
Clip HitSound(Random& random);
/// Bubbles dropping off the cluster: a short descending whistle.
Clip BallFallSound(Random& random);
/// A falling bubble bursting at the bottom.
Clip BallDestroyOnFallSound(Random& random);
/// The cannon firing: soft thump and whoosh.
Clip BubbleCannonSound(Random& random);
/// The cannon loading the next bubble: click-clack.
Clip CannonReloadSound(Random& random);
/// A fire bubble hitting: crackle and whoosh.
Clip HitFireSound(Random& random);
/// An ice bubble hitting: glassy tinkle.
Clip HitIceSound(Random& random);
/// A bomb: filtered noise boom.
Clip ExplosionSound(Random& random);
/// A leaf bubble: rustle.
Clip LeafSound(Random& random);
/// A water bubble: wave swell.
Clip WaveSound(Random& random);

} // namespace soundgen
