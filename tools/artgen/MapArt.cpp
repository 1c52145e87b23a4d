/*
 * Paints the level map's markers, path dots and character, and the tall background they stand on.
 * The river's course and widths come from MapRiver, and Meadow() uses them for the banks, the
 * water and the ripple strokes, and to keep flowers off the river. The background is a vertical
 * tile: whatever is added to it has to match at the top and bottom edges, or a seam will show.
 */
#include "MapArt.h"

#include <cmath>

#include "ArtKit.h"
#include "CubArt.h"
#include "Random.h"
#include "SceneKit.h"
#include "app/MapRiver.h"

namespace {

using MapRiver::kTau;
constexpr float kMapHeight = MapRiver::kTileHeight;

// The shape's function is the distance to the river's centre line less the half width, so it is
// negative in the river and zero at its edge. The half width is captured by value because the
// lambda outlives this call.
Shape River(float halfWidth) {
    return Shape([halfWidth](Vec2 p) { return MapRiver::DistanceFromCentre(p.x, p.y) - halfWidth; },
                 Box{0.0f, 0.0f, MapRiver::kTileWidth, kMapHeight});
}

} // namespace

void MapArt::AddTo(SpriteCatalog& catalog) {
    const float ui = SpriteCatalog::kUiScale;
    catalog.Add("map_marker", 96, 96, ui, [](Canvas& c) { Marker(c, false); });
    catalog.Add("map_marker_locked", 96, 96, ui, [](Canvas& c) { Marker(c, true); });
    catalog.Add("map_path_dot", 24, 24, ui, PathDot);
    catalog.Add("map_character", 96, 128, ui, Character);
    catalog.Add("map_background", 540, 1920, ui, Meadow, 1);
}

// Both states share one geometry and differ only in colours and gloss, so a marker can change
// state without shifting.
void MapArt::Marker(Canvas& canvas, bool locked) {
    Vec2 c{48.0f, 46.0f};
    Shape rim = Shape::Circle(c, 42.0f);
    ArtKit::Shadow(canvas, rim, {0.0f, 4.0f}, 4.0f, 0.4f);
    Rgba ring = locked ? Rgba::Hex(0xb0b4bc) : ArtKit::Gold();
    canvas.Fill(rim.Grown(1.8f), locked ? Rgba::Hex(0x4a4e58) : Rgba::Hex(0x8a4a00));
    canvas.Fill(
        rim, Paint::Linear(c + Vec2{0.0f, -42.0f}, c + Vec2{0.0f, 42.0f},
                           Gradient{{0.0f, ring.Lighter(0.6f)}, {0.5f, ring}, {1.0f, ring.Darker(0.35f)}}));
    Rgba face = locked ? Rgba::Hex(0x7a8496) : Rgba::Hex(0xff6a4a);
    // A darker disc 1.5 units larger than the face leaves a thin groove between it and the ring.
    canvas.Fill(Shape::Circle(c, 33.0f).Grown(1.5f), face.Darker(0.55f));
    ArtKit::SphereBody(canvas, c, 33.0f, face);
    ArtKit::Gloss(canvas, c, 33.0f, locked ? 0.4f : 0.8f);
}

void MapArt::PathDot(Canvas& canvas) {
    // The centre sits 1 unit above the middle of the 24-pixel sprite, leaving more room below for
    // the shadow.
    Vec2 c{12.0f, 11.0f};
    ArtKit::Shadow(canvas, Shape::Circle(c, 8.0f), {0.0f, 1.5f}, 1.5f, 0.35f);
    canvas.Fill(Shape::Circle(c, 9.0f), Rgba::Hex(0x8a5a30));
    canvas.Fill(Shape::Circle(c, 7.5f),
                Paint::Radial(c + Vec2{-2.0f, -2.5f}, 10.0f,
                              Gradient{{0.0f, Rgba::Hex(0xffffff)}, {1.0f, Rgba::Hex(0xf5dcb0)}}));
}

void MapArt::Character(Canvas& canvas) {
    Vec2 stem{10.0f, 112.0f}, tip{88.0f, 110.0f};
    Shape leaf = Shape::Lens(stem, tip, 26.0f);
    ArtKit::Shadow(canvas, leaf, {0.0f, 4.0f}, 3.0f, 0.35f);
    canvas.Fill(leaf.Grown(1.5f), Rgba::Hex(0x2a6a1a));
    canvas.Fill(leaf, Paint::Linear({0.0f, 98.0f}, {0.0f, 124.0f},
                                    Gradient{{0.0f, Rgba::Hex(0x9ae870)}, {1.0f, Rgba::Hex(0x3ea83a)}}));
    canvas.Fill(Shape::Capsule(stem + Vec2{6.0f, 0.0f}, tip - Vec2{8.0f, 0.0f}, 1.0f), Rgba::Hex(0x3a8a2a));
    // The cub comes last so that it stands in front of the leaf. MapLifeArt::CharacterBlink() is
    // worked out from this head centre and radius, so change them together.
    CubArt::Figure(canvas, {48.0f, 58.0f}, 21.0f);
}

void MapArt::Meadow(Canvas& canvas) {
    Paint grass([](Vec2 p) {
        // Sums of sines whose vertical periods divide the map height: patches that tile.
        float patches = std::sin(p.x / 90.0f + std::sin(p.y / 240.0f * kTau) * 1.5f) *
                            std::cos(p.y / 480.0f * kTau + p.x / 140.0f) +
                        0.5f * std::sin(p.y / 192.0f * kTau + p.x / 45.0f);
        // `patches` stays within -1.5 and 1.5, so the mix runs from 0.05 to 0.95 and never leaves
        // the two greens. The periods 240, 480 and 192 fit 8, 4 and 10 times into 1920. The x
        // terms have no such fit, so the picture tiles only vertically.
        return Rgba::Mix(Rgba::Hex(0x86d46a), Rgba::Hex(0x62bb52), 0.5f + 0.3f * patches);
    });
    canvas.Fill(canvas.Frame(), grass);
    // The sand goes down first, and the water on top leaves a strip of it along each side.
    canvas.Fill(River(MapRiver::kBankHalfWidth), Rgba::Hex(0xf2dca0), 2.0f);
    canvas.Fill(
        River(MapRiver::kWaterHalfWidth), Paint([](Vec2 p) {
            float offset = MapRiver::DistanceFromCentre(p.x, p.y) / MapRiver::kWaterHalfWidth;
            // The ripple repeats every 24 units, 80 times in 1920, so it also meets itself at the
            // seam.
            float ripple = 0.5f + 0.5f * std::sin(p.y / 24.0f * kTau + p.x / 30.0f);
            return Rgba::Mix(Rgba::Hex(0x5ab8f0), Rgba::Hex(0x3a8ee0), offset * 0.8f).Lighter(0.08f * ripple);
        }),
        1.0f);
    for (int i = 0; i < 48; ++i) {
        // Forty-eight strokes 40 units apart fill 1920 exactly. The last is at y = 1892, and the
        // first of the next tile follows 40 further on, on the other side of the stream.
        float y = i * 40.0f + 12.0f;
        float side = (i % 2 == 0) ? -1.0f : 1.0f;
        Vec2 at{MapRiver::CentreX(y) + side * 18.0f, y};
        canvas.Fill(Shape::RoundedRect(at, {7.0f, 1.5f}, 1.5f), Rgba::Hex(0xe8f8ff, 0.55f));
    }
    // Flowers only: the trees are the scene's, so that it can keep them clear of the markers.
    Random random(77);
    // The seed is fixed, so the flowers fall in the same places each time. Those too near the
    // river are dropped and not redrawn, so 160 is an upper limit.
    for (int i = 0; i < 160; ++i) {
        Vec2 at{random.Range(0.0f, MapRiver::kTileWidth), random.Range(0.0f, kMapHeight)};
        if (MapRiver::DistanceFromCentre(at.x, at.y) < 56.0f) continue;
        Rgba petal =
            i % 3 == 0 ? Rgba::Hex(0xfff8f0) : (i % 3 == 1 ? Rgba::Hex(0xffe066) : Rgba::Hex(0xff9ab0));
        // Each flower is painted three times, one map height apart. One at y = 1 loses its top at
        // the upper edge, and the copy a full height lower paints that missing part at the bottom.
        for (float wrap : {-kMapHeight, 0.0f, kMapHeight}) {
            canvas.Fill(Shape::Circle(at + Vec2{0.0f, wrap}, 2.8f), petal, 0.5f);
        }
    }
}
