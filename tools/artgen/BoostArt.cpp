/*
 * Paints the boost sprites and registers each under a name, a pixel size and a scale. AddTo hands
 * the catalog the painters, and each painter gets a canvas to draw on. Painters work back to
 * front, because a later fill covers an earlier one. They share no state, and their coordinates
 * are mostly literal pixels chosen for the sizes in AddTo, so a new size needs new coordinates.
 */
#include "BoostArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtKit.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

void BoostArt::AddTo(SpriteCatalog& catalog) {
    // Twice a bubble's pixels at a bubble's density: the game shows it at half scale, so it is
    // bubble-sized and stays sharp on large screens.
    catalog.Add("ball_rainbow_boost", 192, 192, SpriteCatalog::kBubbleScale, RainbowBubble);
    catalog.Add("boost_aim", 96, 96, SpriteCatalog::kUiScale, AimIcon);
    catalog.Add("boost_switch", 96, 96, SpriteCatalog::kUiScale, SwitchIcon);
    catalog.Add("boost_check", 48, 48, SpriteCatalog::kUiScale, CheckMark);
    catalog.Add("pill", 128, 44, SpriteCatalog::kUiScale, Pill);
    catalog.Add("aim_boost_glow", 160, 160, SpriteCatalog::kBubbleScale, LauncherGlow);
}

void BoostArt::RainbowBubble(Canvas& canvas) {
    const Vec2 c = canvas.Centre();
    const float r = 93.0f;
    Shape ball = Shape::Circle(c, r);
    // Bands of the six bubble colours turn around the centre, so it reads as "every colour".
    const Rgba bands[] = {ArtKit::Red(),   ArtKit::Orange(), ArtKit::Yellow(),
                          ArtKit::Green(), ArtKit::Blue(),   ArtKit::Violet()};
    canvas.Fill(ball, Paint([c, r, bands](Vec2 p) {
                    Vec2 q = p - c;
                    // The angle gives 0 to 1 and the distance adds up to 0.35, which bends the
                    // bands into a spiral. Straight right at the rim this is 0 + 0.5 + 0.35 =
                    // 0.85, so at becomes 5.1 and the band is 5, violet. Where atan2 jumps by a
                    // full turn, the fractional part stays the same and no seam shows.
                    float turn = std::atan2(q.y, q.x) / (2.0f * kPi) + 0.5f + q.Length() / r * 0.35f;
                    float at = (turn - std::floor(turn)) * 6.0f;
                    // A fraction just below 1 can round up to 6.0 when multiplied, so the modulo
                    // keeps the index inside the array.
                    int band = static_cast<int>(at) % 6;
                    // A band stays pure for three quarters of its width, then fades into the next:
                    // at 2.9 the blend is (0.9 - 0.75) * 4 = 0.6 from yellow to green.
                    float blend = std::clamp((at - std::floor(at) - 0.75f) * 4.0f, 0.0f, 1.0f);
                    return Rgba::Mix(bands[band], bands[(band + 1) % 6], blend);
                }));
    // Shade it like any bubble: light upper left, dark rim.
    canvas.Fill(ball, Paint::Radial(c + Vec2{-0.3f, -0.36f} * r, r * 1.45f,
                                    Gradient{{0.0f, ArtKit::White(0.45f)},
                                             {0.4f, ArtKit::White(0.0f)},
                                             {0.78f, Rgba::Hex(0x200a40, 0.12f)},
                                             {1.0f, Rgba::Hex(0x200a40, 0.5f)}}));
    canvas.Fill(ball.Grown(-1.5f).Outline(3.0f), Rgba::Hex(0x3a1a6a, 0.75f));
    ArtKit::Gloss(canvas, c, r);
    // A white sparkle marks it as special from across the board.
    Vec2 spark = c + Vec2{0.38f, 0.34f} * r;
    canvas.Fill(Shape::Star(spark, 4, 0.24f * r, 0.06f * r), ArtKit::White(0.95f), 1.5f);
}

void BoostArt::AimIcon(Canvas& canvas) {
    // A dotted aim line bent off a wall, ending in a crosshair.
    const Vec2 target{62.0f, 24.0f};
    Shape dots = Shape::Circle({20.0f, 84.0f}, 5.0f) | Shape::Circle({26.0f, 72.0f}, 5.0f) |
                 Shape::Circle({32.0f, 60.0f}, 5.0f) | Shape::Circle({22.0f, 49.0f}, 4.5f) |
                 Shape::Circle({30.0f, 38.0f}, 4.5f) | Shape::Circle({42.0f, 30.0f}, 4.0f);
    // The ticks start 12 pixels out and have round caps of 2.5, which leaves a gap of 5 around the
    // centre dot, and they run on through the ring at 17.
    Shape cross = Shape::Circle(target, 17.0f).Outline(5.0f) | Shape::Circle(target, 4.5f) |
                  Shape::Capsule(target + Vec2{0.0f, -26.0f}, target + Vec2{0.0f, -12.0f}, 2.5f) |
                  Shape::Capsule(target + Vec2{0.0f, 12.0f}, target + Vec2{0.0f, 26.0f}, 2.5f) |
                  Shape::Capsule(target + Vec2{-26.0f, 0.0f}, target + Vec2{-12.0f, 0.0f}, 2.5f) |
                  Shape::Capsule(target + Vec2{12.0f, 0.0f}, target + Vec2{26.0f, 0.0f}, 2.5f);
    ArtKit::Glyph(canvas, dots, ArtKit::White());
    ArtKit::Glyph(canvas, cross, Rgba::Hex(0xfff1b0));
}

void BoostArt::SwitchIcon(Canvas& canvas) {
    // Three bubbles waiting in line, the newest one with a plus.
    ArtKit::Shadow(canvas, Shape::Circle({30.0f, 62.0f}, 20.0f) | Shape::Circle({66.0f, 62.0f}, 20.0f),
                   {0.0f, 3.0f}, 3.0f);
    ArtKit::Sphere(canvas, {66.0f, 62.0f}, 20.0f, ArtKit::Blue());
    ArtKit::Sphere(canvas, {30.0f, 62.0f}, 20.0f, ArtKit::Red());
    // This shadow comes after the rear bubbles so that it falls on them; the front bubble overlaps
    // both.
    ArtKit::Shadow(canvas, Shape::Circle({48.0f, 32.0f}, 20.0f), {0.0f, 3.0f}, 3.0f);
    ArtKit::Sphere(canvas, {48.0f, 32.0f}, 20.0f, ArtKit::Yellow());
    Vec2 plus{76.0f, 22.0f};
    Shape sign = Shape::Capsule(plus + Vec2{-9.0f, 0.0f}, plus + Vec2{9.0f, 0.0f}, 3.5f) |
                 Shape::Capsule(plus + Vec2{0.0f, -9.0f}, plus + Vec2{0.0f, 9.0f}, 3.5f);
    ArtKit::Glyph(canvas, sign, ArtKit::White());
}

void BoostArt::CheckMark(Canvas& canvas) {
    const Vec2 c = canvas.Centre();
    Shape badge = Shape::Circle(c, 21.0f);
    ArtKit::Shadow(canvas, badge, {0.0f, 2.0f}, 2.0f, 0.4f);
    canvas.Fill(badge, ArtKit::SpherePaint(c, 21.0f, ArtKit::Green()));
    canvas.Fill(badge.Grown(-0.8f).Outline(1.6f), Rgba::Hex(0x0f4a18, 0.8f));
    // Both strokes share the point at (-3, 8), so their round caps form a smooth corner.
    Shape tick = Shape::Capsule(c + Vec2{-10.0f, 1.0f}, c + Vec2{-3.0f, 8.0f}, 3.2f) |
                 Shape::Capsule(c + Vec2{-3.0f, 8.0f}, c + Vec2{11.0f, -8.0f}, 3.2f);
    canvas.Fill(tick, ArtKit::White());
}

void BoostArt::Pill(Canvas& canvas) {
    const Vec2 c = canvas.Centre();
    // A corner radius equal to the half height turns the ends into semicircles.
    Shape pill = Shape::RoundedRect(c, {62.0f, 20.0f}, 20.0f);
    // Same extents as the pill above, so the shading fits it; change both together.
    Box box{c.x - 62.0f, c.y - 20.0f, c.x + 62.0f, c.y + 20.0f};
    canvas.Fill(pill, ArtKit::TopLit(box, Rgba::Hex(0x4a2c17, 0.92f), 0.15f, 0.3f));
    canvas.Fill(pill.Grown(-1.0f).Outline(2.0f), Rgba::Hex(0xf2c24a, 0.9f));
}

void BoostArt::LauncherGlow(Canvas& canvas) {
    // A golden halo just outside a loaded bubble's edge (a bubble is 96 pixels across).
    const Vec2 c = canvas.Centre();
    // The brightest stop lies at 0.68 * 78 = 53 pixels, just beyond the bubble's 48. Alpha falls
    // to zero at the disc's own edge, so the halo ends without a visible line.
    canvas.Fill(Shape::Circle(c, 78.0f), Paint::Radial(c, 78.0f,
                                                       Gradient{{0.0f, Rgba::Hex(0xffd23a, 0.0f)},
                                                                {0.55f, Rgba::Hex(0xffd23a, 0.35f)},
                                                                {0.68f, Rgba::Hex(0xfff3b0, 0.9f)},
                                                                {0.8f, Rgba::Hex(0xffc21a, 0.45f)},
                                                                {1.0f, Rgba::Hex(0xffc21a, 0.0f)}}));
}
