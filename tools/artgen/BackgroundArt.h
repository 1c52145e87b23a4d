#pragma once
// The three level backdrops: day meadow, sunset and starry night.

#include <cstdint>

#include "SpriteCatalog.h"

class BackgroundArt {
public:
    /// Registers the level backgrounds.
    static void AddTo(SpriteCatalog& catalog);

private:
    struct Theme {
        Rgba hills[3];
        float crestLight;
        Rgba cloud;
        std::uint32_t seed;
    };

    static void Landscape(Canvas& canvas, const Theme& theme);
    static void Day(Canvas& canvas);
    static void Sunset(Canvas& canvas);
    static void Night(Canvas& canvas);
};
