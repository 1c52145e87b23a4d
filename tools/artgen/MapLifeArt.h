#pragma once
// What lives on the level map besides its markers: trees the scene places clear of the path,
// drifting clouds, glints on the river, the cub's blink and the trophy at the end of the map.

#include "SpriteCatalog.h"

class MapLifeArt {
public:
    /// Registers the map's life sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Tree(Canvas& canvas, Rgba leaves, float radius);
    static void Cloud(Canvas& canvas);
    static void Glint(Canvas& canvas);
    static void CharacterBlink(Canvas& canvas);
    static void Trophy(Canvas& canvas);
    static void Toast(Canvas& canvas);
};
