/*
 * Paints the two faces of the menu's switch and a set of one-colour icons. The icon functions only
 * return a shape; AddTo() wraps each in a callback that passes it to ArtKit::Glyph(), while
 * Switch() paints its layers straight onto the canvas. Arc() supplies the curved strokes for the
 * question mark and the restart arrow. The coordinates are fixed to the sizes registered in
 * AddTo(), 128 by 64 for the switch and 64 by 64 for icons.
 */
#include "MenuArt.h"

#include <numbers>

#include "ArtKit.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The part of a ring between two angles (radians, counter-clockwise from +x, y pointing down).
Shape Arc(Vec2 centre, float radius, float width, float from, float to) {
    // The result is a full ring cut by a fan-shaped polygon. Angles grow from +x towards +y, so
    // -pi/2 is the top of the ring and pi/2 the bottom.
    Shape ring = Shape::Circle(centre, radius).Outline(width);
    std::vector<Vec2> wedge{centre};
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / steps;
        // The fan's points lie at twice the ring's radius because the straight edges between them
        // cut inside that circle. With 12 steps, even a sweep of 324 degrees keeps those edges at
        // about 1.94 times the radius, well outside the stroke.
        wedge.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (radius * 2.0f));
    }
    return ring & Shape::Polygon(wedge);
}

} // namespace

void MenuArt::AddTo(SpriteCatalog& catalog) {
    const float ui = SpriteCatalog::kUiScale;
    catalog.Add("toggle_on", 128, 64, ui, [](Canvas& c) { Switch(c, true); });
    catalog.Add("toggle_off", 128, 64, ui, [](Canvas& c) { Switch(c, false); });
    // Only functions without parameters or captures fit this pointer type, which is why Chevron()
    // is wrapped in lambdas below to fix its direction.
    auto add = [&catalog](const char* name, Shape (*glyph)()) {
        catalog.Add(name, 64, 64, SpriteCatalog::kUiScale, [glyph](Canvas& c) { ArtKit::Glyph(c, glyph()); });
    };
    add("icon_help", Question);
    add("icon_info", Info);
    add("icon_credits", Scroll);
    add("icon_reset", Restart);
    add("icon_quit", Door);
    add("icon_next", [] { return Chevron(true); });
    add("icon_previous", [] { return Chevron(false); });
}

// A pill-shaped track with a round knob: green with the knob right when on, grey with the knob
// left when off. Both faces cover the same pixels, so the off face hides the on face.
void MenuArt::Switch(Canvas& canvas, bool on) {
    Shape track = Shape::RoundedRect({64.0f, 32.0f}, {58.0f, 26.0f}, 26.0f);
    Rgba colour = on ? Rgba::Hex(0x3cc84a) : Rgba::Hex(0x9a9490);
    ArtKit::Shadow(canvas, track, {0.0f, 3.0f}, 3.0f, 0.35f);
    canvas.Fill(track.Grown(2.0f), colour.Darker(0.6f));
    canvas.Fill(track, ArtKit::TopLit(track.Bounds(), colour, 0.15f, 0.25f));
    // Taking away a copy moved 4 units down leaves a thin crescent along the top edge. Darkened,
    // it makes the track look sunken.
    canvas.Fill(track - track.Moved({0.0f, 4.0f}), Rgba::Hex(0x000000, 0.25f), 2.0f);
    // The two knob positions lie 26 units either side of the track's middle at x = 64, so the gap
    // at the end of the track is the same in both states.
    Vec2 knob{on ? 90.0f : 38.0f, 31.0f};
    ArtKit::Shadow(canvas, Shape::Circle(knob, 21.0f), {0.0f, 3.0f}, 3.0f, 0.4f);
    canvas.Fill(Shape::Circle(knob, 22.5f), colour.Darker(0.55f));
    ArtKit::Sphere(canvas, knob, 21.0f, Rgba::Hex(0xfff8ee));
}

Shape MenuArt::Question() {
    // The hook starts just below the leftmost point, passes over the top and down the right side,
    // and ends at the bottom of its circle, (32, 33), exactly where the stem begins.
    Shape hook = Arc({32.0f, 22.0f}, 11.0f, 8.0f, -kPi * 1.05f, kPi * 0.5f);
    Shape stem = Shape::Capsule({32.0f, 33.0f}, {32.0f, 40.0f}, 4.0f);
    return hook | stem | Shape::Circle({32.0f, 52.0f}, 5.0f);
}

Shape MenuArt::Info() {
    return Shape::Circle({32.0f, 13.0f}, 6.0f) | Shape::Capsule({32.0f, 27.0f}, {32.0f, 52.0f}, 5.5f) |
           Shape::Capsule({24.0f, 27.0f}, {32.0f, 27.0f}, 4.0f) |
           Shape::Capsule({23.0f, 53.0f}, {41.0f, 53.0f}, 4.0f);
}

// A rolled-up list of names.
Shape MenuArt::Scroll() {
    Shape sheet = Shape::RoundedRect({32.0f, 32.0f}, {17.0f, 22.0f}, 4.0f);
    Shape lines = Shape::Capsule({23.0f, 22.0f}, {41.0f, 22.0f}, 2.5f) |
                  Shape::Capsule({23.0f, 32.0f}, {41.0f, 32.0f}, 2.5f) |
                  Shape::Capsule({23.0f, 42.0f}, {35.0f, 42.0f}, 2.5f);
    Shape rolls = Shape::Capsule({11.0f, 10.0f}, {53.0f, 10.0f}, 5.0f) |
                  Shape::Capsule({11.0f, 54.0f}, {53.0f, 54.0f}, 5.0f);
    // The text lines are cut out of the sheet as holes, since a one-colour glyph could not show
    // them otherwise.
    return ((sheet - lines.Grown(0.5f)) | rolls);
}

// A circular arrow: going round once and starting over.
Shape MenuArt::Restart() {
    Vec2 c{32.0f, 33.0f};
    // The arc covers 1.8 pi, or 324 degrees, leaving a 36-degree opening near the top.
    Shape arc = Arc(c, 18.0f, 8.0f, -kPi * 0.35f, kPi * 1.45f);
    // This is the arc's starting point, about (40, 17). It repeats the arc's start angle and
    // radius, so all three places must change together or the head comes loose.
    Vec2 tip = c + Vec2{std::cos(-kPi * 0.35f), std::sin(-kPi * 0.35f)} * 18.0f;
    Shape head =
        Shape::Polygon({tip + Vec2{-12.0f, -9.0f}, tip + Vec2{8.0f, -13.0f}, tip + Vec2{4.0f, 8.0f}});
    return arc | head.Grown(1.0f);
}

// An open door with an arrow leaving through it.
Shape MenuArt::Door() {
    Shape frame = Shape::RoundedRect({24.0f, 32.0f}, {14.0f, 23.0f}, 3.0f).Outline(6.0f);
    Shape gap = Shape::RoundedRect({40.0f, 32.0f}, {6.0f, 12.0f}, 0.0f);
    Shape arrow = Shape::Capsule({26.0f, 32.0f}, {48.0f, 32.0f}, 4.0f) |
                  Shape::Polygon({{58.0f, 32.0f}, {46.0f, 21.0f}, {46.0f, 43.0f}}).Grown(1.0f);
    // The gap removes the middle of the frame's right side. The arrow is added afterwards, so the
    // cut does not touch it and it passes through the opening.
    return (frame - gap) | arrow;
}

Shape MenuArt::Chevron(bool right) {
    // The left values mirror the right ones about x = 32: 44 becomes 20 and 24 becomes 40.
    float tipX = right ? 44.0f : 20.0f, backX = right ? 24.0f : 40.0f;
    return Shape::Capsule({backX, 14.0f}, {tipX, 32.0f}, 6.0f) |
           Shape::Capsule({tipX, 32.0f}, {backX, 50.0f}, 6.0f);
}
