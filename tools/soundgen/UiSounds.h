#pragma once
// Menu and interface sounds: short, soft, never in the way.

#include "Clip.h"

namespace soundgen {

class Random;

/// Button press: a tiny soft tick.
Clip ClickSound(Random& random);
/// Entering the shop: three bright rising bells.
Clip ShopEnterSound(Random& random);
/// Coins: the classic two-note jingle.
Clip CoinsSound(Random& random);
/// Warning: two soft beeps.
Clip AlertSound(Random& random);
/// A tutorial hint appearing: a friendly two-note ding.
Clip TutorialSound(Random& random);
/// Swapping the next bubble: a quick double blip.
Clip ChangeBallsSound(Random& random);
/// Panel whoosh; opening sweeps up, closing sweeps down.
Clip SwishSound(bool opening, Random& random);

} // namespace soundgen
