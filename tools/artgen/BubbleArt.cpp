/*
 * Paints the sprites of the bubble grid, all on 96 by 96 canvases around one shared centre and
 * radius. AddTo registers the painters, wrapping those that need a colour or a flag in a lambda. A
 * painter typically lays down a round body, adds shading and detail, and ends with the gloss, so
 * the order of the fills is the order of the layers. The power-ups go through PowerUp for their
 * common layers. Noise and Random objects are made afresh inside a painter from fixed numbers, so
 * no sprite depends on another.
 */
#include "BubbleArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "ArtKit.h"
#include "CubArt.h"
#include "Noise.h"
#include "Random.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Half of the 96 pixels used in AddTo; the two must change together.
constexpr Vec2 kCentre{48.0f, 48.0f};
constexpr float kRadius = 46.5f;

Shape Bubble() {
    return Shape::Circle(kCentre, kRadius);
}

} // namespace

void BubbleArt::AddTo(SpriteCatalog& catalog) {
    const std::pair<const char*, Rgba> colours[] = {
        {"blue", ArtKit::Blue()},     {"green", ArtKit::Green()},   {"red", ArtKit::Red()},
        {"violet", ArtKit::Violet()}, {"yellow", ArtKit::Yellow()}, {"orange", ArtKit::Orange()}};
    const float scale = SpriteCatalog::kBubbleScale;
    for (const auto& [name, colour] : colours) {
        // The lambda copies the colour because the array is local and ends with this call.
        catalog.Add(std::string("ball_") + name, 96, 96, scale,
                    [c = colour](Canvas& canvas) { Ball(canvas, c); });
    }
    for (const auto& [name, colour] : colours) {
        catalog.Add(std::string("cub_") + name, 96, 96, scale,
                    [c = colour](Canvas& canvas) { CagedCub(canvas, c); });
    }
    catalog.Add("ball_rainbow", 96, 96, scale, Rainbow);
    catalog.Add("powerup_fire", 96, 96, scale, Fire);
    catalog.Add("powerup_water", 96, 96, scale, Water);
    catalog.Add("powerup_grow", 96, 96, scale, Grow);
    catalog.Add("powerup_triple", 96, 96, scale, TriplePowerUp);
    catalog.Add("ball_triple", 96, 96, scale, TripleBall);
    catalog.Add("wood_2", 96, 96, scale, [](Canvas& canvas) { Wood(canvas, false); });
    catalog.Add("wood_1", 96, 96, scale, [](Canvas& canvas) { Wood(canvas, true); });
    catalog.Add("frozen", 96, 96, scale, Frozen);
    catalog.Add("rock", 96, 96, scale, Rock);
    catalog.Add("center", 96, 96, scale, Centre);
}

void BubbleArt::Ball(Canvas& canvas, Rgba colour) {
    ArtKit::Sphere(canvas, kCentre, kRadius, colour);
}

void BubbleArt::CagedCub(Canvas& canvas, Rgba colour) {
    ArtKit::SphereBody(canvas, kCentre, kRadius, colour);
    // A paler disc behind the cub keeps the face readable on dark bubble colours.
    canvas.Fill(Shape::Circle(kCentre, kRadius * 0.8f),
                Paint::Radial(kCentre, kRadius * 0.8f,
                              Gradient{{0.0f, colour.Lighter(0.55f).WithAlpha(0.55f)},
                                       {1.0f, colour.Lighter(0.3f).WithAlpha(0.0f)}}));
    // With radius 25 the eyes end 9 + 3 = 12 pixels from the middle and the muzzle at 11, which
    // clears the inner bars at 17. A much larger face would run under them.
    CubArt::Face(canvas, kCentre + Vec2{0.0f, 6.0f}, 25.0f);
    // Bars pass beside the eyes and muzzle so the face stays readable.
    Shape bars = Shape::RoundedRect(kCentre + Vec2{-17.0f, 0.0f}, {1.4f, kRadius}, 1.4f) |
                 Shape::RoundedRect(kCentre + Vec2{17.0f, 0.0f}, {1.4f, kRadius}, 1.4f) |
                 Shape::RoundedRect(kCentre + Vec2{-34.0f, 0.0f}, {1.4f, kRadius}, 1.4f) |
                 Shape::RoundedRect(kCentre + Vec2{34.0f, 0.0f}, {1.4f, kRadius}, 1.4f);
    // The bars are as tall as the bubble, so the outer ones would stick out of it. Cut by a circle
    // of radius 44, a bar 34 pixels off centre keeps a half height of about 28.
    bars = bars & Shape::Circle(kCentre, kRadius - 2.5f);
    canvas.Fill(bars.Grown(1.0f).Moved({1.0f, 1.5f}), Rgba::Hex(0x10151f, 0.35f), 1.0f);
    canvas.Fill(bars.Grown(0.8f), Rgba::Hex(0x3c4452));
    canvas.Fill(bars, Paint::Linear(kCentre + Vec2{-40.0f, -40.0f}, kCentre + Vec2{40.0f, 40.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xffffff)},
                                             {0.5f, Rgba::Hex(0xc9d1dc)},
                                             {1.0f, Rgba::Hex(0x8a95a6)}}));
    // The ring comes after the bars to cover their cut ends.
    canvas.Fill(Shape::Circle(kCentre, kRadius - 3.5f).Outline(2.6f), Rgba::Hex(0xdfe5ee, 0.9f));
    ArtKit::Gloss(canvas, kCentre, kRadius, 0.8f);
}

void BubbleArt::Rainbow(Canvas& canvas) {
    Paint swirl([](Vec2 p) {
        Vec2 q = p - kCentre;
        // The distance term twists the hues into a spiral. The value runs from -0.5 to 0.95 and is
        // passed on unwrapped; at the left, where atan2 jumps, it changes by exactly one turn,
        // which is the same hue.
        float turns = std::atan2(q.y, q.x) / (2.0f * kPi) + q.Length() / kRadius * 0.45f;
        return Rgba::Hsv(turns, 0.72f, 1.0f);
    });
    canvas.Fill(Bubble(), swirl);
    // The light sits 18.4 pixels up and left of the centre. The far rim is then 64.9 of 65.1
    // pixels away and gets the darkest stop, while the near rim at 28.1 is still in the white
    // part.
    canvas.Fill(Bubble(), Paint::Radial(kCentre + Vec2{-12.0f, -14.0f}, kRadius * 1.4f,
                                        Gradient{{0.0f, ArtKit::White(0.55f)},
                                                 {0.45f, ArtKit::White(0.0f)},
                                                 {0.8f, Rgba::Hex(0x301050, 0.15f)},
                                                 {1.0f, Rgba::Hex(0x301050, 0.55f)}}));
    canvas.Fill(Bubble().Grown(-0.8f).Outline(1.6f), Rgba::Hex(0x4a2a7a, 0.7f));
    ArtKit::Gloss(canvas, kCentre, kRadius);
}

// Layers shared by the power-ups. The symbol is in canvas coordinates, not relative to the centre,
// and is used three times: for its shadow, as a darker copy grown into a border, and for the fill
// itself. Whatever a caller draws afterwards lies over the gloss too.
void BubbleArt::PowerUp(Canvas& canvas, Rgba colour, const Shape& symbol, const Paint& symbolPaint) {
    ArtKit::SphereBody(canvas, kCentre, kRadius, colour);
    canvas.Fill(Shape::Circle(kCentre, kRadius - 4.0f).Outline(2.0f), ArtKit::White(0.35f));
    ArtKit::Shadow(canvas, symbol, {1.0f, 2.5f}, 2.5f, 0.4f);
    canvas.Fill(symbol.Grown(1.5f), colour.Darker(0.5f).WithAlpha(0.8f));
    canvas.Fill(symbol, symbolPaint);
    ArtKit::Gloss(canvas, kCentre, kRadius, 0.75f);
}

void BubbleArt::Fire(Canvas& canvas) {
    Vec2 base = kCentre + Vec2{0.0f, 24.0f};
    Shape flame = ArtKit::Flame(base, 50.0f);
    // The gradient runs the same 50 pixels that are passed to Flame, so its colours span base to
    // tip.
    PowerUp(
        canvas, Rgba::Hex(0xff4a2a), flame,
        Paint::Linear(
            base, base + Vec2{0.0f, -50.0f},
            Gradient{{0.0f, Rgba::Hex(0xffe066)}, {0.5f, Rgba::Hex(0xffb020)}, {1.0f, Rgba::Hex(0xff7a10)}}));
    // Drawn after PowerUp, which would otherwise paint over it.
    canvas.Fill(ArtKit::Flame(base + Vec2{0.0f, -2.0f}, 26.0f), Rgba::Hex(0xfff6c0), 1.0f);
}

void BubbleArt::Water(Canvas& canvas) {
    Vec2 bottom = kCentre + Vec2{0.0f, 8.0f};
    Shape drop = Shape::Tapered(bottom, 15.0f, kCentre + Vec2{0.0f, -24.0f}, 0.5f);
    PowerUp(canvas, ArtKit::Blue(), drop,
            Paint::Radial(bottom + Vec2{-5.0f, -6.0f}, 26.0f,
                          Gradient{{0.0f, Rgba::Hex(0xffffff)}, {1.0f, Rgba::Hex(0x9fe0ff)}}));
    canvas.Fill(Shape::Ellipse(bottom + Vec2{-6.0f, -2.0f}, {3.0f, 6.0f}).Rotated(0.35f, bottom),
                ArtKit::White(0.9f));
}

void BubbleArt::Grow(Canvas& canvas) {
    Vec2 stem = kCentre + Vec2{-16.0f, 18.0f}, tip = kCentre + Vec2{17.0f, -20.0f};
    Shape leaf = Shape::Lens(stem, tip, 26.0f) | Shape::Capsule(stem, stem + Vec2{-5.0f, 6.0f}, 2.2f);
    PowerUp(canvas, Rgba::Hex(0x2fbf46), leaf,
            Paint::Linear(stem, tip, Gradient{{0.0f, Rgba::Hex(0xb8f07a)}, {1.0f, Rgba::Hex(0xeaffc8)}}));
    canvas.Fill(Shape::Capsule(stem + (tip - stem) * 0.1f, stem + (tip - stem) * 0.85f, 1.3f),
                Rgba::Hex(0x5aa83a));
    for (float t : {0.35f, 0.6f}) {
        Vec2 at = stem + (tip - stem) * t;
        canvas.Fill(Shape::Capsule(at, at + Vec2{-1.0f, -9.0f}, 1.0f), Rgba::Hex(0x5aa83a));
        canvas.Fill(Shape::Capsule(at, at + Vec2{9.0f, 1.0f}, 1.0f), Rgba::Hex(0x5aa83a));
    }
}

void BubbleArt::TriplePowerUp(Canvas& canvas) {
    const Vec2 dots[] = {kCentre + Vec2{0.0f, -14.0f}, kCentre + Vec2{-14.0f, 11.0f},
                         kCentre + Vec2{14.0f, 11.0f}};
    Shape symbol =
        Shape::Circle(dots[0], 10.0f) | Shape::Circle(dots[1], 10.0f) | Shape::Circle(dots[2], 10.0f);
    PowerUp(canvas, Rgba::Hex(0xffc928), symbol, ArtKit::White());
    const Rgba tints[] = {ArtKit::Red(), ArtKit::Blue(), ArtKit::Green()};
    // Spheres of radius 8 over the white discs of 10 leave a white rim of 2 pixels.
    for (int i = 0; i < 3; ++i)
        ArtKit::Sphere(canvas, dots[i], 8.0f, tints[i]);
}

void BubbleArt::TripleBall(Canvas& canvas) {
    // Three colours chasing round the ball: it splits into three shots.
    Paint split([](Vec2 p) {
        Vec2 q = p - kCentre;
        float turns = std::atan2(q.y, q.x) / (2.0f * kPi) + 0.25f + q.Length() / kRadius * 0.18f;
        float f = (turns - std::floor(turns)) * 3.0f;
        // Red is repeated at the end so that the last third can blend back into the first.
        const Rgba tints[] = {ArtKit::Red(), ArtKit::Yellow(), ArtKit::Blue(), ArtKit::Red()};
        int i = static_cast<int>(f);
        // Just the last fifth of a third blends: f = 1.9 gives (0.9 - 0.8) / 0.2 = 0.5, halfway
        // from yellow to blue.
        float t = std::clamp((f - i - 0.8f) / 0.2f, 0.0f, 1.0f);
        return Rgba::Mix(tints[i], tints[i + 1], t);
    });
    canvas.Fill(Bubble(), split);
    canvas.Fill(Bubble(), Paint::Radial(kCentre + Vec2{-12.0f, -14.0f}, kRadius * 1.4f,
                                        Gradient{{0.0f, ArtKit::White(0.5f)},
                                                 {0.45f, ArtKit::White(0.0f)},
                                                 {0.8f, Rgba::Hex(0x2a1030, 0.15f)},
                                                 {1.0f, Rgba::Hex(0x2a1030, 0.55f)}}));
    canvas.Fill(Bubble().Grown(-0.8f).Outline(1.6f), Rgba::Hex(0x3a1a2a, 0.7f));
    ArtKit::Gloss(canvas, kCentre, kRadius);
}

void BubbleArt::Wood(Canvas& canvas, bool cracked) {
    Noise grain(7);
    Paint planks([grain](Vec2 p) {
        // Planks are 28 pixels high from y = 6. The floor puts the strip above that on plank -1,
        // where a bare cast would round towards zero and merge it with plank 0.
        int plank = static_cast<int>(std::floor((p.y - 6.0f) / 28.0f));
        // Dividing x by far more than y stretches the noise along the plank, and the shift per
        // plank keeps the grain from running on across a seam.
        float fibres = grain.Fractal({p.x / 22.0f + plank * 3.7f, p.y / 2.6f}, 3);
        float rings = 0.5f + 0.5f * std::sin(p.y * 0.9f + fibres * 9.0f + plank);
        Rgba light = Rgba::Hex(0xd9a066), dark = Rgba::Hex(0xa8672f);
        Rgba c = Rgba::Mix(light, dark, 0.35f * rings + 0.45f * fibres);
        // Distance from the middle of the plank. The 280 is ten planks, added because fmod keeps
        // the sign of a negative input. At y = 34 the result is 14, above 12.8, so that row is
        // seam.
        float seam = std::abs(std::fmod(p.y - 6.0f + 280.0f, 28.0f) - 14.0f);
        return seam > 12.8f ? Rgba::Hex(0x5c3318) : c.Lighter(plank == 1 ? 0.06f : 0.0f);
    });
    canvas.Fill(Bubble(), planks);
    canvas.Fill(Bubble(), Paint::Radial(kCentre + Vec2{-14.0f, -16.0f}, kRadius * 1.45f,
                                        Gradient{{0.0f, ArtKit::White(0.22f)},
                                                 {0.5f, ArtKit::White(0.0f)},
                                                 {1.0f, Rgba::Hex(0x3a1c08, 0.5f)}}));
    // Three rims from wide to narrow, since the wide one would hide the others.
    canvas.Fill(Bubble().Grown(-3.0f).Outline(6.0f), Rgba::Hex(0x7a4420));
    canvas.Fill(Bubble().Grown(-1.5f).Outline(1.5f), Rgba::Hex(0xb87a44, 0.8f));
    canvas.Fill(Bubble().Grown(-0.7f).Outline(1.4f), Rgba::Hex(0x3c1e0a));
    // The nail rows at y = 34 and 62 lie on the plank seams, so they must move with the plank
    // height.
    for (Vec2 nail : {Vec2{22.0f, 34.0f}, Vec2{74.0f, 34.0f}, Vec2{22.0f, 62.0f}, Vec2{74.0f, 62.0f}}) {
        canvas.Fill(Shape::Circle(nail, 3.0f), Rgba::Hex(0x4a4e58));
        canvas.Fill(Shape::Circle(nail + Vec2{-0.8f, -0.8f}, 1.3f), Rgba::Hex(0xd0d6e0));
    }
    if (cracked) {
        Random random(11);
        for (Vec2 start : {Vec2{48.0f, 6.0f}, Vec2{88.0f, 56.0f}, Vec2{14.0f, 70.0f}}) {
            Vec2 at = start;
            // Unit vector towards the centre; a start at the centre itself would divide by zero.
            // From (48, 6) it is (0, 42) / 42, straight down.
            Vec2 heading = (kCentre - start) / (kCentre - start).Length();
            for (int step = 0; step < 5; ++step) {
                // The turn is applied to the previous heading, so bends add up and the crack
                // wanders. The cracks share one random sequence, so an extra draw here would
                // reshape everything after it.
                heading = heading.Rotated(random.Range(-0.7f, 0.7f));
                Vec2 next = at + heading * random.Range(6.0f, 10.0f);
                float width = 2.2f - step * 0.35f;
                canvas.Fill(Shape::Capsule(at, next, width + 0.8f).Moved({0.6f, 0.8f}),
                            Rgba::Hex(0xf0c890, 0.5f));
                canvas.Fill(Shape::Capsule(at, next, width), Rgba::Hex(0x2a1406));
                at = next;
            }
        }
    }
    ArtKit::Gloss(canvas, kCentre, kRadius, 0.35f);
}

void BubbleArt::Frozen(Canvas& canvas) {
    canvas.Fill(Bubble(), Paint::Radial(kCentre + Vec2{-10.0f, -12.0f}, kRadius * 1.4f,
                                        Gradient{{0.0f, Rgba::Hex(0xf4feff, 0.8f)},
                                                 {0.55f, Rgba::Hex(0xa8e6ff, 0.7f)},
                                                 {1.0f, Rgba::Hex(0x4aa8e8, 0.9f)}}));
    Noise frost(23);
    Paint rime([frost](Vec2 p) {
        // Zero inside 55 percent of the radius and one at the rim, so the frost gathers towards
        // the edge.
        float edge = std::clamp(((p - kCentre).Length() / kRadius - 0.55f) / 0.45f, 0.0f, 1.0f);
        float n = frost.Fractal(p / 7.0f, 3);
        return ArtKit::White(std::clamp((n - 0.45f) * 2.2f, 0.0f, 1.0f) * edge * 0.9f);
    });
    canvas.Fill(Bubble(), rime);
    for (int arm = 0; arm < 6; ++arm) {
        Vec2 dir = Vec2::FromAngle(arm * kPi / 3.0f + 0.3f);
        Vec2 tip = kCentre + dir * 20.0f;
        Shape flake =
            Shape::Capsule(kCentre, tip, 1.6f) |
            Shape::Capsule(kCentre + dir * 12.0f, kCentre + dir * 12.0f + dir.Rotated(0.8f) * 6.0f, 1.2f) |
            Shape::Capsule(kCentre + dir * 12.0f, kCentre + dir * 12.0f + dir.Rotated(-0.8f) * 6.0f, 1.2f);
        canvas.Fill(flake, ArtKit::White(0.85f));
    }
    Random random(5);
    for (int i = 0; i < 10; ++i) {
        // Sparkles start 24 pixels out, beyond the flake's arms of 20, and with a tip of up to 4
        // they end at 44, inside the rim.
        Vec2 at = kCentre + Vec2::FromAngle(random.Range(0.0f, 2.0f * kPi)) * random.Range(24.0f, 40.0f);
        canvas.Fill(Shape::Star(at, 4, random.Range(2.0f, 4.0f), 0.8f), ArtKit::White(0.9f));
    }
    canvas.Fill(Bubble().Grown(-1.0f).Outline(2.0f), Rgba::Hex(0x2f7fc8, 0.85f));
    canvas.Fill(Bubble().Grown(-3.0f).Outline(1.5f), ArtKit::White(0.6f));
    ArtKit::Gloss(canvas, kCentre, kRadius);
}

void BubbleArt::Rock(Canvas& canvas) {
    Noise lumps(31);
    Shape stone(
        [lumps](Vec2 p) {
            Vec2 q = p - kCentre;
            // The noise is read along a circle, not along the angle, so the outline meets itself
            // where atan2 jumps.
            float wobble = lumps.At(Vec2::FromAngle(std::atan2(q.y, q.x)) * 2.2f + Vec2{5.0f, 5.0f});
            return q.Length() - (kRadius - 3.5f + wobble * 3.5f);
        },
        Bubble().Bounds());
    Noise speckle(37);
    Paint granite([speckle](Vec2 p) {
        float n = speckle.Fractal(p / 9.0f, 4);
        float dots = speckle.At(p / 1.7f) > 0.82f ? 0.15f : 0.0f;
        return Rgba::Mix(Rgba::Hex(0xa7adb6), Rgba::Hex(0x6d727c), n + dots);
    });
    canvas.Fill(stone.Grown(1.5f), Rgba::Hex(0x343840));
    canvas.Fill(stone, granite);
    canvas.Fill(stone, Paint::Radial(kCentre + Vec2{-14.0f, -16.0f}, kRadius * 1.45f,
                                     Gradient{{0.0f, ArtKit::White(0.35f)},
                                              {0.5f, ArtKit::White(0.0f)},
                                              {1.0f, Rgba::Hex(0x1a1c22, 0.55f)}}));
    const std::pair<Vec2, Vec2> cracks[] = {
        {{30.0f, 28.0f}, {44.0f, 40.0f}}, {{44.0f, 40.0f}, {42.0f, 54.0f}}, {{60.0f, 62.0f}, {72.0f, 58.0f}}};
    for (const auto& [a, b] : cracks) {
        // A light line one pixel lower makes the crack look cut into the surface.
        canvas.Fill(Shape::Capsule(a, b, 1.6f).Moved({0.0f, 1.0f}), ArtKit::White(0.3f));
        canvas.Fill(Shape::Capsule(a, b, 1.3f), Rgba::Hex(0x3c4048));
    }
    ArtKit::Gloss(canvas, kCentre, kRadius, 0.3f);
}

void BubbleArt::Centre(Canvas& canvas) {
    Shape petals = Shape::Circle(kCentre, 20.0f);
    for (int i = 0; i < 10; ++i) {
        // Petals stand 36 degrees apart, the first 18 degrees past straight up, which is -90
        // degrees because y grows downwards.
        Vec2 dir = Vec2::FromAngle(i * kPi / 5.0f + kPi / 10.0f - kPi / 2.0f);
        // A petal ends 36 + 8 = 44 pixels out, the radius of the gradient below.
        petals = petals | Shape::Tapered(kCentre + dir * 14.0f, 5.0f, kCentre + dir * 36.0f, 8.0f);
    }
    ArtKit::Shadow(canvas, petals, {0.0f, 3.0f}, 3.0f, 0.3f);
    canvas.Fill(petals.Grown(1.6f), Rgba::Hex(0xb85a00));
    canvas.Fill(petals, Paint::Radial(kCentre, 44.0f,
                                      Gradient{{0.3f, Rgba::Hex(0xffe680)}, {1.0f, Rgba::Hex(0xff9a10)}}));
    canvas.Fill(petals.Grown(-3.0f).Outline(1.2f), Rgba::Hex(0xfff4c0, 0.5f));
    Shape star = Shape::Star(kCentre, 5, 30.0f, 14.0f).Grown(2.0f);
    canvas.Fill(star.Grown(1.8f), Rgba::Hex(0xa85400));
    canvas.Fill(star, Paint::Linear(kCentre + Vec2{0.0f, -30.0f}, kCentre + Vec2{0.0f, 28.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xfff37a)},
                                             {0.6f, Rgba::Hex(0xffc21a)},
                                             {1.0f, Rgba::Hex(0xf08a00)}}));
    // The triangle covers the upper left of the star, so just that side is lightened.
    Shape facet = star & Shape::Polygon({kCentre + Vec2{-40.0f, -40.0f}, kCentre + Vec2{40.0f, -40.0f},
                                         kCentre + Vec2{-40.0f, 25.0f}});
    canvas.Fill(facet, ArtKit::White(0.3f));
    canvas.Fill(Shape::Circle(kCentre + Vec2{-8.0f, -12.0f}, 3.0f), ArtKit::White(0.9f), 0.8f);
}
