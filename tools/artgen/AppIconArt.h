#pragma once
// The game's own icon (window, desktop menu): a freed cub in a big bubble among small ones.

#include "SpriteCatalog.h"

class AppIconArt {
public:
    /// Registers "app_icon", 256x256.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Paint(Canvas& canvas);
};
