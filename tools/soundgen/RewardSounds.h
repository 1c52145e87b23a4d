#pragma once
// End-of-level and feedback sounds: winning, losing, stars, applause, the baby.

#include "Clip.h"

namespace soundgen {

class Random;

/// Winning a level: a happy major arpeggio fanfare.
Clip WinSound(Random& random);
/// Applause from a small crowd.
Clip ApplauseSound(Random& random);
/// Star earned on the win screen; star 0..2 rise.
Clip StarAfterWinSound(int star, Random& random);
/// Star reached during play; star 0..2 rise.
Clip StarGameplaySound(int star, Random& random);
/// Losing a level: a gentle sad "wah-wah".
Clip FailSound(Random& random);
/// Running out of moves: a gentle descending minor motif.
Clip OutOfMovesSound(Random& random);
/// The game ending: a warm settling chord.
Clip EndGameSound(Random& random);
/// The baby: squeak (0), giggle (1) or coo (2).
Clip BabySound(int kind, Random& random);

} // namespace soundgen
