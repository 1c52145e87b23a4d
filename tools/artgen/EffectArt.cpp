/*
 * Builds small effect sprites for the catalogue. AddTo() hands each drawing function over with a
 * sprite name, a pixel size and the shared bubble scale, and the function then paints onto the
 * canvas it is given. The functions keep no state between them, and each paints from back to
 * front, so the order of its Fill() calls is part of the picture. Some take their middle from the
 * canvas while others use fixed coordinates, so a size changed in AddTo() needs matching changes
 * in the drawing.
 */
#include "EffectArt.h"

#include <numbers>
#include <vector>

#include "ArtKit.h"
#include "Random.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

void EffectArt::AddTo(SpriteCatalog& catalog) {
    const float scale = SpriteCatalog::kBubbleScale;
    catalog.Add("particle_circle", 32, 32, scale, SoftDot);
    catalog.Add("particle_spark", 32, 32, scale, Spark);
    catalog.Add("particle_leaf", 48, 48, scale, Leaf);
    catalog.Add("particle_splash", 48, 48, scale, Splash);
    catalog.Add("flame", 64, 96, scale, Flame);
    catalog.Add("aim_dot", 24, 24, scale, AimDot);
    catalog.Add("aim_glow", 48, 48, scale, AimGlow);
    catalog.Add("lightning", 64, 256, scale, Lightning);
    catalog.Add("popup_bubble", 64, 64, scale, PopRing);
}

// The ramp reaches zero alpha at radius 15, the same radius as the circle, so the dot fades out
// before its edge and shows no rim. If one radius changes, the other must follow.
void EffectArt::SoftDot(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 15.0f), Paint::Radial(c, 15.0f,
                                                       Gradient{{0.0f, ArtKit::White()},
                                                                {0.45f, ArtKit::White(0.85f)},
                                                                {1.0f, ArtKit::White(0.0f)}}));
}

void EffectArt::Spark(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 10.0f), ArtKit::White(0.35f), 6.0f);
    canvas.Fill(Shape::Star(c, 4, 15.0f, 2.8f), ArtKit::White(), 0.8f);
    // The smaller star is turned by an eighth of a circle, so its four points fall in the gaps
    // between the long points of the first.
    canvas.Fill(Shape::Star(c, 4, 8.0f, 2.0f).Rotated(kPi / 4.0f, c), ArtKit::White(0.7f), 0.6f);
}

void EffectArt::Leaf(Canvas& canvas) {
    Vec2 stem{8.0f, 40.0f}, tip{42.0f, 8.0f};
    Shape leaf = Shape::Lens(stem, tip, 20.0f);
    // The outline is the same lens grown by 1.2 and painted first; the body then covers all but
    // that rim.
    canvas.Fill(leaf.Grown(1.2f), Rgba::Hex(0x2a7a20));
    canvas.Fill(leaf,
                Paint::Linear(stem, tip, Gradient{{0.0f, Rgba::Hex(0x4ab83a)}, {1.0f, Rgba::Hex(0x9ae860)}}));
    // The midrib runs from 5% to 85% of the way from stem to tip, about (9.7, 38.4) to (36.9,
    // 12.8), and so stops short of both ends of the leaf.
    canvas.Fill(Shape::Capsule(stem + (tip - stem) * 0.05f, stem + (tip - stem) * 0.85f, 0.9f),
                Rgba::Hex(0x2f8a28));
    canvas.Fill(Shape::Capsule(stem, stem + Vec2{-4.0f, 4.0f}, 1.3f), Rgba::Hex(0x2f8a28));
}

void EffectArt::Splash(Canvas& canvas) {
    Vec2 bottom{24.0f, 30.0f};
    Shape drop = ArtKit::Drop(bottom, 13.0f, {24.0f, 3.0f});
    canvas.Fill(drop.Grown(1.0f), Rgba::Hex(0x1a5ab0, 0.8f));
    // The ramp starts 4 units up and to the left of the drop's round part, which puts the palest
    // blue on that side and the darkest on the far side.
    canvas.Fill(drop, Paint::Radial(bottom + Vec2{-4.0f, -4.0f}, 18.0f,
                                    Gradient{{0.0f, Rgba::Hex(0xc8f0ff)},
                                             {0.6f, Rgba::Hex(0x5ab4ff)},
                                             {1.0f, Rgba::Hex(0x2a7ae8)}}));
    // The pivot is the drop's bottom point and not the ellipse's own centre, so the angle shifts
    // the highlight a little as well as tilting it.
    canvas.Fill(Shape::Ellipse(bottom + Vec2{-5.0f, -3.0f}, {2.5f, 5.0f}).Rotated(0.3f, bottom),
                ArtKit::White(0.9f));
}

void EffectArt::Flame(Canvas& canvas) {
    // Y grows downwards, so the flame stands on y = 92 and its ramp runs up to y = 4. The layers
    // go from the widest and reddest to the smallest and palest, each painted over the last, and
    // the two inner ones start slightly higher so that the body colour shows beneath them.
    Vec2 base{32.0f, 92.0f};
    canvas.Fill(ArtKit::Flame(base, 90.0f).Grown(3.0f), Rgba::Hex(0xff4a10, 0.35f), 4.0f);
    canvas.Fill(
        ArtKit::Flame(base, 88.0f),
        Paint::Linear(
            base, base + Vec2{0.0f, -88.0f},
            Gradient{{0.0f, Rgba::Hex(0xffa020)}, {0.6f, Rgba::Hex(0xff5a14)}, {1.0f, Rgba::Hex(0xe8300a)}}),
        1.2f);
    canvas.Fill(ArtKit::Flame(base + Vec2{0.0f, -3.0f}, 60.0f), Rgba::Hex(0xffc83a), 1.5f);
    canvas.Fill(ArtKit::Flame(base + Vec2{0.0f, -5.0f}, 34.0f), Rgba::Hex(0xfff6c8), 2.0f);
}

void EffectArt::AimDot(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 7.5f), ArtKit::White(0.35f), 3.0f);
    canvas.Fill(Shape::Circle(c, 7.0f), ArtKit::White());
}

void EffectArt::AimGlow(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 23.0f), Paint::Radial(c, 23.0f,
                                                       Gradient{{0.0f, ArtKit::White(0.8f)},
                                                                {0.4f, ArtKit::White(0.4f)},
                                                                {1.0f, ArtKit::White(0.0f)}}));
}

void EffectArt::Lightning(Canvas& canvas) {
    // The fixed seed gives the same bolt on each run. Another seed, or another draw added before
    // the loop, changes its shape.
    Random random(59);
    std::vector<Vec2> bolt{{32.0f, 2.0f}};
    for (int i = 1; i <= 12; ++i) {
        // Twelve steps of 21 units lead from y = 2 to y = 254, nearly the full height of the
        // 256-pixel sprite.
        float y = 2.0f + i * (252.0f / 12.0f);
        // Inner points stray up to 14 units sideways. The last one has its offset multiplied by
        // zero, so the bolt ends at x = 32, straight below its start.
        bolt.push_back({32.0f + random.Range(-14.0f, 14.0f) * (i == 12 ? 0.0f : 1.0f), y});
    }
    // All segments and branches are joined into one shape before painting. Filled one by one, the
    // translucent glows below would build up into brighter spots at the joints.
    Shape core = Shape::Capsule(bolt[0], bolt[1], 2.2f);
    for (size_t i = 1; i + 1 < bolt.size(); ++i)
        core = core | Shape::Capsule(bolt[i], bolt[i + 1], 2.2f);
    for (int branch : {3, 7}) {
        Vec2 from = bolt[static_cast<size_t>(branch)];
        // The upper branch leaves to the right and the lower one to the left. A bolt point lies
        // between x = 18 and 46, so with 16 units of reach and a radius of 1.3 the white core
        // stays inside the 64-pixel width.
        Vec2 to = from + Vec2{branch == 3 ? 16.0f : -16.0f, 26.0f};
        core = core | Shape::Capsule(from, to, 1.3f);
    }
    canvas.Fill(core.Grown(7.0f), Rgba::Hex(0x6ab4ff, 0.35f), 6.0f);
    canvas.Fill(core.Grown(2.5f), Rgba::Hex(0xa8dcff, 0.85f), 1.0f);
    canvas.Fill(core, ArtKit::White());
}

void EffectArt::PopRing(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 21.0f).Outline(4.0f), ArtKit::White(), 0.8f);
    canvas.Fill(Shape::Circle(c, 21.0f).Outline(10.0f), ArtKit::White(0.25f), 3.0f);
    for (int i = 0; i < 8; ++i) {
        // Eight ticks stand 45 degrees apart, starting at 22.5 degrees. They end at 30 plus a
        // radius of 1.8, just within the 32 units from centre to edge.
        Vec2 d = Vec2::FromAngle(i * kPi / 4.0f + kPi / 8.0f);
        canvas.Fill(Shape::Capsule(c + d * 26.0f, c + d * 30.0f, 1.8f), ArtKit::White(0.9f));
    }
}
