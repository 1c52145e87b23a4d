/*
 * Builds one-colour icons by adding, intersecting and subtracting simple shapes on a 64-unit grid.
 * AddTo() pairs each name with a function that returns the finished shape, and ArtKit::Glyph()
 * paints it. As an icon is a single shape, inner detail has to be cut out as a gap instead of
 * drawn in a second colour.
 */
#include "IconArt.h"

#include <numbers>

#include "ArtKit.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

void IconArt::AddTo(SpriteCatalog& catalog) {
    // The glyph is a plain function pointer, so lambdas passed here cannot capture anything. The
    // shape is built when the sprite's callback runs, not at registration.
    auto add = [&catalog](const char* name, Shape (*glyph)()) {
        catalog.Add(name, 64, 64, SpriteCatalog::kUiScale, [glyph](Canvas& c) { ArtKit::Glyph(c, glyph()); });
    };
    add("icon_pause", [] {
        return Shape::RoundedRect({23.0f, 32.0f}, {6.0f, 19.0f}, 3.0f) |
               Shape::RoundedRect({41.0f, 32.0f}, {6.0f, 19.0f}, 3.0f);
    });
    add("icon_sound", [] { return Speaker() | Waves(); });
    // The cross is centred at x = 47, in the space to the right of the speaker that the waves fill
    // in the other icon.
    add("icon_sound_off", [] { return Speaker() | Cross({47.0f, 32.0f}, 8.0f, 5.0f); });
    add("icon_music", Note);
    add("icon_music_off", [] { return Slashed(Note()); });
    add("icon_close", [] { return Cross({32.0f, 32.0f}, 17.0f, 9.0f); });
    add("icon_swap", SwapArrows);
    add("icon_settings", Gear);
    add("icon_moves", Moves);
}

Shape IconArt::Speaker() {
    return Shape::Polygon(
               {{9.0f, 24.0f}, {19.0f, 24.0f}, {32.0f, 12.0f}, {32.0f, 52.0f}, {19.0f, 40.0f}, {9.0f, 40.0f}})
        .Grown(1.5f);
}

Shape IconArt::Waves() {
    Vec2 c{30.0f, 32.0f};
    // The wedge opens to the right, about 40 degrees above and below the middle, and reaches x =
    // 70, past both rings. Intersecting with it leaves only their right-hand arcs.
    Shape wedge = Shape::Polygon({c, c + Vec2{40.0f, -34.0f}, c + Vec2{40.0f, 34.0f}});
    return (Shape::Circle(c, 12.0f).Outline(5.0f) | Shape::Circle(c, 22.0f).Outline(5.0f)) &
           wedge.Grown(-1.0f);
}

// `half` is the reach along each axis, not along the diagonal: centre (32, 32) with half 17 gives
// strokes from (15, 15) to (49, 49) and their mirror image.
Shape IconArt::Cross(Vec2 centre, float half, float width) {
    return Shape::Capsule(centre + Vec2{-half, -half}, centre + Vec2{half, half}, width / 2.0f) |
           Shape::Capsule(centre + Vec2{-half, half}, centre + Vec2{half, -half}, width / 2.0f);
}

Shape IconArt::Note() {
    Vec2 left{20.0f, 46.0f}, right{44.0f, 41.0f};
    Shape heads = Shape::Ellipse(left, {8.5f, 6.5f}).Rotated(-0.4f, left) |
                  Shape::Ellipse(right, {8.5f, 6.5f}).Rotated(-0.4f, right);
    // The right head, its stem and the stem's top all sit 5 units higher than the left ones, which
    // fits the slanted beam.
    Shape stems = Shape::Capsule({27.0f, 44.0f}, {27.0f, 16.0f}, 2.5f) |
                  Shape::Capsule({51.0f, 39.0f}, {51.0f, 11.0f}, 2.5f);
    Shape beam = Shape::Polygon({{25.0f, 13.0f}, {53.0f, 7.0f}, {53.0f, 16.0f}, {25.0f, 22.0f}});
    return heads | stems | beam;
}

Shape IconArt::Slashed(const Shape& glyph) {
    Shape slash = Shape::Capsule({10.0f, 10.0f}, {54.0f, 54.0f}, 3.0f);
    // Cutting a slash 3.5 units wider on each side before adding the real one leaves a clear gap
    // around it. Without the gap the slash would merge with the glyph.
    return (glyph - slash.Grown(3.5f)) | slash;
}

Shape IconArt::SwapArrows() {
    return ArtKit::Arrow({12.0f, 22.0f}, {54.0f, 22.0f}, 7.0f) |
           ArtKit::Arrow({52.0f, 42.0f}, {10.0f, 42.0f}, 7.0f);
}

Shape IconArt::Gear() {
    Vec2 c{32.0f, 32.0f};
    Shape gear = Shape::Circle(c, 18.0f);
    for (int i = 0; i < 8; ++i) {
        // Each tooth is made at the top and turned about the centre in steps of 45 degrees. It
        // reaches down to y = 15 while the disc starts at y = 14, and that small overlap joins
        // them.
        gear =
            gear | Shape::RoundedRect(c + Vec2{0.0f, -23.0f}, {5.0f, 6.0f}, 2.0f).Rotated(i * kPi / 4.0f, c);
    }
    return gear - Shape::Circle(c, 8.0f);
}

Shape IconArt::Moves() {
    // A bubble with the dotted aim line it will fly along.
    Shape ball = Shape::Circle({24.0f, 44.0f}, 13.0f).Outline(5.0f) | Shape::Circle({24.0f, 44.0f}, 5.0f);
    return ball | Shape::Circle({40.0f, 26.0f}, 4.0f) | Shape::Circle({48.0f, 16.0f}, 3.5f) |
           Shape::Circle({55.0f, 8.0f}, 3.0f);
}
