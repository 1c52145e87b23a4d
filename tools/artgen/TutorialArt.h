#pragma once
// The pictures of the tutorial windows: small scenes of the board that show one idea each
// (aiming, matching, cages, falling, swapping, bank shots, the goals, lamps and boosts).

#include "SpriteCatalog.h"

class TutorialArt {
public:
    /// Registers the tutorial pictures.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Aim(Canvas& canvas);
    static void Match(Canvas& canvas);
    static void Cage(Canvas& canvas);
    static void Fall(Canvas& canvas);
    static void Swap(Canvas& canvas);
    static void Bank(Canvas& canvas);
    static void Top(Canvas& canvas);
    static void Round(Canvas& canvas);
    static void Lamps(Canvas& canvas);
    static void Boosts(Canvas& canvas);
};
