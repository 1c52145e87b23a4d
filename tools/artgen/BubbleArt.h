#pragma once
// Everything that sits in the bubble grid: coloured bubbles, caged cubs, power-ups,
// wood, ice and rock, and the centre of round boards.

#include "SpriteCatalog.h"

class BubbleArt {
public:
    /// Registers all grid sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Ball(Canvas& canvas, Rgba colour);
    static void CagedCub(Canvas& canvas, Rgba colour);
    static void Rainbow(Canvas& canvas);
    static void PowerUp(Canvas& canvas, Rgba colour, const Shape& symbol, const Paint& symbolPaint);
    static void Fire(Canvas& canvas);
    static void Water(Canvas& canvas);
    static void Grow(Canvas& canvas);
    static void TriplePowerUp(Canvas& canvas);
    static void TripleBall(Canvas& canvas);
    static void Wood(Canvas& canvas, bool cracked);
    static void Frozen(Canvas& canvas);
    static void Rock(Canvas& canvas);
    static void Centre(Canvas& canvas);
};
