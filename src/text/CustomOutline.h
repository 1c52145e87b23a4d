#pragma once
// An eight-direction outline around a text or picture in the shadow effect's colour, with an
// optional glint: chosen corners of every glyph (or quad) take another colour.

#include <vector>

#include "platform/UiShadow.h"

namespace QuillonGames {

class CustomOutline : public engine::UiShadow {
public:
    /// Outline thickness in canvas units.
    float m_size = 3.0f;
    bool glintEffect = false;
    /// Corner (0..5 in a quad's six triangle vertices) at the centre of the glint.
    int glintVertex = 0;
    /// Corners on either side of glintVertex that take the glint too.
    int glintWidth = 0;
    engine::Color glintColor = engine::Color::White();

    /// Diagonal copies at m_size, then straight ones at 1.5 × m_size (up, right, left, down).
    std::vector<engine::Vector2> Offsets() const override;
    /// Paints the glint corners of every quad when the glint is on.
    void ModifyVertexColors(std::vector<engine::Color>& colors) const override;
};

} // namespace QuillonGames
