#pragma once
// Particles, flames, aim dots, the lightning bolt and the pop ring.

#include "SpriteCatalog.h"

class EffectArt {
public:
    /// Registers the effect sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void SoftDot(Canvas& canvas);
    static void Spark(Canvas& canvas);
    static void Leaf(Canvas& canvas);
    static void Splash(Canvas& canvas);
    static void Flame(Canvas& canvas);
    static void AimDot(Canvas& canvas);
    static void AimGlow(Canvas& canvas);
    static void Lightning(Canvas& canvas);
    static void PopRing(Canvas& canvas);
};
