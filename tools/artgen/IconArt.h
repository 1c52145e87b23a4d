#pragma once
// White 64x64 HUD glyphs with a faint dark halo, so the game can tint them.

#include "SpriteCatalog.h"

class IconArt {
public:
    /// Registers all glyph icons.
    static void AddTo(SpriteCatalog& catalog);

private:
    static Shape Speaker();
    static Shape Waves();
    static Shape Cross(Vec2 centre, float half, float width);
    static Shape Note();
    static Shape Slashed(const Shape& glyph);
    static Shape SwapArrows();
    static Shape Gear();
    static Shape Moves();
};
