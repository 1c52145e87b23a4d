/*
 * Paints the map's scenery and its small extras, handing trees and clouds to SceneKit and eyelids
 * to CubArt. The rest is layered here from simple shapes: shadow first, then a dark grown outline,
 * then the lit body and its details. AddTo() binds names and sizes to the painters, which share no
 * state. The fixed coordinates assume those sizes, and the blink also depends on how MapArt draws
 * the character.
 */
#include "MapLifeArt.h"

#include <numbers>

#include "ArtKit.h"
#include "CubArt.h"
#include "SceneKit.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

void MapLifeArt::AddTo(SpriteCatalog& catalog) {
    const float ui = SpriteCatalog::kUiScale;
    // The three trees share one painter and differ only in leaf colour and radius. Lambdas supply
    // those two values because the catalogue's callback receives just the canvas.
    catalog.Add("map_tree_1", 96, 128, ui, [](Canvas& c) { Tree(c, Rgba::Hex(0x3fa84a), 28.0f); });
    catalog.Add("map_tree_2", 96, 128, ui, [](Canvas& c) { Tree(c, Rgba::Hex(0x4cb85a), 24.0f); });
    catalog.Add("map_tree_3", 96, 128, ui, [](Canvas& c) { Tree(c, Rgba::Hex(0x2f9a4a), 26.0f); });
    catalog.Add("map_cloud", 256, 160, ui, Cloud);
    catalog.Add("map_glint", 32, 32, ui, Glint);
    catalog.Add("map_character_blink", 32, 16, ui, CharacterBlink);
    catalog.Add("map_end", 160, 192, ui, Trophy);
    catalog.Add("map_toast", 480, 112, ui, Toast);
}

void MapLifeArt::Tree(Canvas& canvas, Rgba leaves, float radius) {
    SceneKit::Tree(canvas, {48.0f, 122.0f}, radius, leaves);
}

void MapLifeArt::Cloud(Canvas& canvas) {
    SceneKit::Cloud(canvas, {128.0f, 92.0f}, 230.0f, Rgba::Hex(0xffffff, 0.9f));
}

void MapLifeArt::Glint(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    // A faint round glow goes under the star, whose inner radius of 2.2 against 13 makes long,
    // thin rays.
    canvas.Fill(Shape::Circle(c, 6.0f), ArtKit::White(0.4f), 5.0f);
    canvas.Fill(Shape::Star(c, 4, 13.0f, 2.2f), ArtKit::White(0.95f), 0.7f);
}

// The head centre lies 1.3 units below the eyes (58 against 56.7), and the sprite's middle is at y
// = 8, which gives 9.3. The radius of 21 is the one MapArt::Character() passes to
// CubArt::Figure(); with another value the lids would miss the eyes.
void MapLifeArt::CharacterBlink(Canvas& canvas) {
    // Just the eyes: map_character draws the head at (48, 58), its eyes around (48, 56.7), where
    // the map centres this sprite.
    CubArt::ClosedEyes(canvas, {16.0f, 9.3f}, 21.0f);
}

void MapLifeArt::Trophy(Canvas& canvas) {
    // The cup's parts are placed from this point, with negative y going up, so moving it moves the
    // whole cup. The pole and flag have absolute coordinates and would stay behind.
    Vec2 foot{80.0f, 176.0f};
    ArtKit::Shadow(canvas, Shape::Ellipse(foot, {62.0f, 12.0f}), {0.0f, 2.0f}, 5.0f, 0.35f);
    // A flag on the hill behind the cup.
    canvas.Fill(Shape::Capsule({126.0f, 170.0f}, {126.0f, 40.0f}, 2.5f), Rgba::Hex(0x6a3a1a));
    Shape flag = Shape::Polygon({{128.0f, 42.0f}, {158.0f, 54.0f}, {128.0f, 68.0f}});
    canvas.Fill(flag.Grown(1.2f), Rgba::Hex(0x8a1020));
    canvas.Fill(flag, Paint::Linear({128.0f, 42.0f}, {158.0f, 68.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xff6a7a)}, {1.0f, Rgba::Hex(0xe02a40)}}));
    Rgba gold = ArtKit::Gold();
    // The foot plate spans y = 154 to 174 and the stem 134 to 158, so they overlap by 4 units and
    // join without a gap.
    Shape base = Shape::RoundedRect(foot + Vec2{0.0f, -12.0f}, {34.0f, 10.0f}, 4.0f) |
                 Shape::RoundedRect(foot + Vec2{0.0f, -30.0f}, {10.0f, 12.0f}, 2.0f);
    // The intersection keeps the part of the ellipse below y = 72, which gives the bowl a flat top
    // instead of a closed egg shape.
    Shape bowl = Shape::Ellipse(foot + Vec2{0.0f, -82.0f}, {42.0f, 44.0f}) &
                 Shape::RoundedRect(foot + Vec2{0.0f, -70.0f}, {50.0f, 34.0f}, 0.0f);
    bowl = bowl | Shape::RoundedRect(foot + Vec2{0.0f, -114.0f}, {44.0f, 4.0f}, 3.0f);
    Shape handles = (Shape::Circle(foot + Vec2{-42.0f, -88.0f}, 14.0f).Outline(5.0f) |
                     Shape::Circle(foot + Vec2{42.0f, -88.0f}, 14.0f).Outline(5.0f)) -
                    bowl;
    Shape cup = base | bowl | handles;
    // The outline is grown from the merged cup, so no dark lines appear where base, bowl and
    // handles meet.
    canvas.Fill(cup.Grown(2.0f), Rgba::Hex(0x8a4a00));
    // The ramp is horizontal and spans the 88 units of the cup's lip, light on the left and dark
    // on the right, as on a polished round surface.
    canvas.Fill(
        cup, Paint::Linear(foot + Vec2{-44.0f, 0.0f}, foot + Vec2{44.0f, 0.0f},
                           Gradient{{0.0f, gold.Lighter(0.5f)}, {0.45f, gold}, {1.0f, gold.Darker(0.35f)}}));
    Vec2 star = foot + Vec2{0.0f, -80.0f};
    // The star needs its own darker rim to stand out, as both it and the cup are golden.
    canvas.Fill(Shape::Star(star, 5, 17.0f, 7.5f).Grown(1.2f), Rgba::Hex(0xa85400));
    canvas.Fill(Shape::Star(star, 5, 17.0f, 7.5f), Rgba::Hex(0xfff6b0));
    canvas.Fill(Shape::Ellipse(foot + Vec2{-22.0f, -92.0f}, {5.0f, 14.0f}).Rotated(0.25f, foot),
                ArtKit::White(0.6f), 2.0f);
    for (int i = 0; i < 3; ++i) {
        Vec2 at = foot + Vec2::FromAngle(-kPi / 2.0f + (i - 1) * 0.9f) * 130.0f;
        canvas.Fill(Shape::Star(at, 4, 8.0f, 1.8f), ArtKit::White(0.9f), 0.6f);
    }
}

void MapLifeArt::Toast(Canvas& canvas) {
    // The note a locked marker shows when tapped.
    Shape note = Shape::RoundedRect(canvas.Centre(), {232.0f, 48.0f}, 24.0f);
    // The note leaves 8 units free on each side of the 480 by 112 canvas. The 2-unit outline and
    // the shadow, moved down by 4, have to fit into that margin.
    ArtKit::Shadow(canvas, note, {0.0f, 4.0f}, 5.0f, 0.4f);
    canvas.Fill(note.Grown(2.0f), Rgba::Hex(0x5a3a1a));
    // The light is fitted to the note's own bounds, so it follows along if the note is resized.
    canvas.Fill(note, ArtKit::TopLit(note.Bounds(), Rgba::Hex(0xfff2d0), 0.3f, 0.15f));
}
