#include "SymbolArt.h"

#include <string>
#include <utility>

#include "Shape.h"

namespace {

constexpr Vec2 kCentre{48.0f, 48.0f};
// About half a bubble across: a bubble on a 360-pixel-wide screen is some 30 pixels wide, so
// the mark keeps 15 pixels, enough to tell the shapes apart.
constexpr float kSize = 23.0f;

Shape Square() {
    return Shape::RoundedRect(kCentre, {kSize * 0.78f, kSize * 0.78f}, 3.0f);
}
Shape Triangle() {
    return Shape::Polygon({kCentre + Vec2{0.0f, -kSize}, kCentre + Vec2{kSize * 0.95f, kSize * 0.72f},
                           kCentre + Vec2{-kSize * 0.95f, kSize * 0.72f}});
}
Shape Circle() {
    // A ring: a filled disc would read as a highlight.
    return Shape::Circle(kCentre, kSize * 0.85f).Outline(kSize * 0.42f);
}
Shape Star() {
    return Shape::Star(kCentre, 5, kSize * 1.05f, kSize * 0.45f);
}
Shape Plus() {
    return Shape::RoundedRect(kCentre, {kSize * 0.95f, kSize * 0.3f}, 2.0f) |
           Shape::RoundedRect(kCentre, {kSize * 0.3f, kSize * 0.95f}, 2.0f);
}
Shape Diamond() {
    return Shape::Polygon({kCentre + Vec2{0.0f, -kSize}, kCentre + Vec2{kSize * 0.75f, 0.0f},
                           kCentre + Vec2{0.0f, kSize}, kCentre + Vec2{-kSize * 0.75f, 0.0f}});
}

} // namespace

void SymbolArt::AddTo(SpriteCatalog& catalog) {
    const std::pair<const char*, Shape> marks[] = {{"blue", Square()}, {"green", Triangle()},
                                                   {"red", Circle()},  {"violet", Star()},
                                                   {"yellow", Plus()}, {"orange", Diamond()}};
    for (const auto& [name, shape] : marks)
        catalog.Add(std::string("symbol_") + name, 96, 96, SpriteCatalog::kBubbleScale,
                    [s = shape](Canvas& canvas) { Mark(canvas, s); });
}

void SymbolArt::Mark(Canvas& canvas, const Shape& shape) {
    canvas.Fill(shape.Grown(4.5f), Rgba::Hex(0x141826, 0.9f), 1.0f);
    canvas.Fill(shape, Rgba::Hex(0xffffff));
}
