#pragma once
// Menu and HUD pieces: buttons, panels, bars, the gem and the padlock.

#include "SpriteCatalog.h"

class UiArt {
public:
    /// Registers all UI sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Button(Canvas& canvas, Rgba colour);
    static void RoundButton(Canvas& canvas);
    static void Panel(Canvas& canvas);
    static void PanelHeader(Canvas& canvas);
    static void ProgressBack(Canvas& canvas);
    static void ProgressFill(Canvas& canvas);
    static void Gem(Canvas& canvas);
    static void Lock(Canvas& canvas);
};
