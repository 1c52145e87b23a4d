#pragma once
// The colour-blind mode's marks: one plain shape per bubble colour, white on a dark rim so it
// reads on every bubble colour, drawn over bubbles, lamps and the aim line's end.

#include "SpriteCatalog.h"

class SymbolArt {
public:
    /// Registers "symbol_blue" ... "symbol_orange".
    static void AddTo(SpriteCatalog& catalog);

private:
    static void Mark(Canvas& canvas, const Shape& shape);
};
