#pragma once
// The level map: markers, path dots, the cub on its leaf and the tall scrolling meadow.

#include "SpriteCatalog.h"

class MapArt {
public:
    /// Registers the map sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Marker(Canvas& canvas, bool locked);
    static void PathDot(Canvas& canvas);
    static void Character(Canvas& canvas);
    static void Meadow(Canvas& canvas);
};
