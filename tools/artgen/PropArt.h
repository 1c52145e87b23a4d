#pragma once
// Play-field props: freed cubs, launcher, rails, the catching pot, stars, lamps and goal icons.

#include "SpriteCatalog.h"

class PropArt {
public:
    /// Registers all prop sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Parachute(Canvas& canvas);
    static void Launcher(Canvas& canvas);
    static void LauncherStand(Canvas& canvas);
    static void Rail(Canvas& canvas, bool vertical);
    static void PotBack(Canvas& canvas);
    static void PotFront(Canvas& canvas);
    static void Star(Canvas& canvas, bool filled);
    static void TargetStar(Canvas& canvas);
    static void Lamp(Canvas& canvas, Rgba glass, int icon);
    static void LampGauge(Canvas& canvas);
    static void Glow(Canvas& canvas);
    static void GoalTop(Canvas& canvas);
    static void GoalRound(Canvas& canvas);
};
