#pragma once
// Art of the menus: the on and off faces of a switch, and the glyphs of the settings, help,
// credits, reset, quit and page buttons (white 64x64, like the HUD glyphs).

#include "SpriteCatalog.h"

class MenuArt {
public:
    /// Registers the menu sprites.
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Switch(Canvas& canvas, bool on);
    static Shape Question();
    static Shape Info();
    static Shape Scroll();
    static Shape Restart();
    static Shape Door();
    static Shape Chevron(bool right);
};
