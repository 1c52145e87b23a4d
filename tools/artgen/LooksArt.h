#pragma once
// What bubbles show besides their picture: cracks and shards as they break, the caged cub's
// blink, the glow and sparkles of power-ups and the ring round the centre of a round board.

#include "SpriteCatalog.h"

class LooksArt {
public:
    /// Registers the look sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Crack(Canvas& canvas);
    static void WoodShard(Canvas& canvas);
    static void IceShard(Canvas& canvas);
    static void Dust(Canvas& canvas);
    static void CageBar(Canvas& canvas);
    static void CubBlink(Canvas& canvas);
    static void Orbit(Canvas& canvas);
    static void Glow(Canvas& canvas);
    static void CentreHalo(Canvas& canvas);
};
