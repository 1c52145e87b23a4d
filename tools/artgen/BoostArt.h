#pragma once
// The boosts: the rainbow bubble's own look, the boost buttons' pictures and their bought mark,
// and the pill that carries prices and the gem balance.

#include "SpriteCatalog.h"

class BoostArt {
public:
    /// Registers the boost sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void RainbowBubble(Canvas& canvas);
    static void AimIcon(Canvas& canvas);
    static void SwitchIcon(Canvas& canvas);
    static void CheckMark(Canvas& canvas);
    static void Pill(Canvas& canvas);
    static void LauncherGlow(Canvas& canvas);
};
