/*
 * Draws the outline as eight offset copies and recolours the chosen glint corners, the same ones
 * in each quad.
 */
#include "text/CustomOutline.h"

#include <algorithm>

namespace QuillonGames {

namespace {
constexpr int kVerticesPerQuad = 6;

// The remainder of a negative number is negative in C++, hence the second step: -1 becomes 5.
int WrapCorner(int corner) {
    return ((corner % kVerticesPerQuad) + kVerticesPerQuad) % kVerticesPerQuad;
}
} // namespace

std::vector<engine::Vector2> CustomOutline::Offsets() const {
    float s = m_size, straight = 1.5f * m_size;
    return {{s, s}, {s, -s}, {-s, s}, {-s, -s}, {0, straight}, {straight, 0}, {-straight, 0}, {0, -straight}};
}

void CustomOutline::ModifyVertexColors(std::vector<engine::Color>& colors) const {
    if (!glintEffect) return;
    // Which of the six corners glint does not depend on the quad.
    bool glints[kVerticesPerQuad] = {};
    // Six already reaches all corners. Vertex 0 with width 1 marks 5, 0 and 1; a negative width
    // marks none.
    int width = std::min(glintWidth, kVerticesPerQuad);
    for (int k = -width; k <= width; ++k)
        glints[WrapCorner(k + glintVertex)] = true;
    for (size_t i = 0; i < colors.size(); ++i)
        if (glints[i % kVerticesPerQuad]) colors[i] = glintColor;
}

} // namespace QuillonGames
