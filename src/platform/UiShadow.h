#pragma once
// A drop shadow under a graphic: a copy in the effect colour, offset by the effect distance
// (canvas units, y up). Subclasses draw more copies by returning more offsets.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class UiShadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    /// The copies' alpha is multiplied by the graphic's own.
    bool useGraphicAlpha = true;

    ~UiShadow() override = default;
    /// Offsets of the copies drawn beneath the graphic, in drawing order.
    virtual std::vector<Vector2> Offsets() const { return {effectDistance}; }
    /// Colour of the copies for a graphic drawn in `graphicColor`.
    Color CopyColor(Color graphicColor) const;
    /// Recolours the graphic's own vertices (a triangle list, six per glyph or quad); none by default.
    virtual void ModifyVertexColors(std::vector<Color>& colors) const { (void)colors; }
};

} // namespace engine
