/*
 * Paints the extras laid over or around bubbles, along with the pieces left when one breaks.
 * AddTo() registers each painter with its canvas size, and the painters share only constants. The
 * white sprites carry their shape mostly in alpha, while shards, bars and halo dots have colours
 * of their own. CubBlink() depends on CubArt for its eyelids and must use the same face size as
 * the picture it covers.
 */
#include "LooksArt.h"

#include <numbers>

#include "ArtKit.h"
#include "CubArt.h"
#include "Random.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The middle of a 96 by 96 sprite; Crack() relies on being registered at that size.
constexpr Vec2 kBubbleCentre{48.0f, 48.0f};

} // namespace

void LooksArt::AddTo(SpriteCatalog& catalog) {
    const float scale = SpriteCatalog::kBubbleScale;
    catalog.Add("crack_flash", 96, 96, scale, Crack);
    catalog.Add("shard_wood", 24, 24, scale, WoodShard);
    catalog.Add("shard_ice", 24, 24, scale, IceShard);
    catalog.Add("dust_puff", 48, 48, scale, Dust);
    catalog.Add("cage_bar", 12, 40, scale, CageBar);
    catalog.Add("cub_blink", 32, 16, scale, CubBlink);
    catalog.Add("aura_orbit", 128, 128, scale, Orbit);
    catalog.Add("aura_glow", 160, 160, scale, Glow);
    catalog.Add("center_halo", 128, 128, scale, CentreHalo);
}

// Five cracks each start on a circle of radius 44 and walk inwards in four short, bending
// segments. The seed is fixed, so the pattern is the same on each run.
void LooksArt::Crack(Canvas& canvas) {
    // Bright splits running in from the rim, drawn over a breaking bubble for a moment.
    Random random(41);
    for (int arm = 0; arm < 5; ++arm) {
        // Arms are 72 degrees apart and each strays by at most about 17, so two neighbours start
        // at least 37 degrees from each other.
        float angle = arm * 2.0f * kPi / 5.0f + random.Range(-0.3f, 0.3f);
        Vec2 at = kBubbleCentre + Vec2::FromAngle(angle) * 44.0f;
        // Dividing by the length gives a unit vector towards the centre. The length is 44 here, so
        // it cannot be zero.
        Vec2 heading = (kBubbleCentre - at) / (kBubbleCentre - at).Length();
        for (int step = 0; step < 4; ++step) {
            // The turn is applied to the previous heading, so bends add up along the arm. Four
            // steps of 7 to 11 units cover at most 44, the distance from the start to the centre.
            heading = heading.Rotated(random.Range(-0.6f, 0.6f));
            Vec2 next = at + heading * random.Range(7.0f, 11.0f);
            // The crack thins as it goes in: 2.4, 1.95, 1.5, then 1.05.
            float width = 2.4f - step * 0.45f;
            canvas.Fill(Shape::Capsule(at, next, width + 2.0f), ArtKit::White(0.35f), 2.0f);
            canvas.Fill(Shape::Capsule(at, next, width), Rgba::Hex(0x1a1410, 0.9f));
            at = next;
        }
    }
    canvas.Fill(Shape::Circle(kBubbleCentre, 14.0f), ArtKit::White(0.7f), 10.0f);
}

void LooksArt::WoodShard(Canvas& canvas) {
    Shape splinter =
        Shape::Polygon({{3.0f, 14.0f}, {12.0f, 3.0f}, {21.0f, 8.0f}, {16.0f, 20.0f}, {6.0f, 21.0f}});
    // The dark, slightly grown copy goes down first and shows only as a rim around the lit wood.
    canvas.Fill(splinter.Grown(1.0f), Rgba::Hex(0x4a2410));
    canvas.Fill(splinter, Paint::Linear({3.0f, 3.0f}, {21.0f, 21.0f},
                                        Gradient{{0.0f, Rgba::Hex(0xe0aa70)}, {1.0f, Rgba::Hex(0x9a5a28)}}));
    canvas.Fill(Shape::Capsule({7.0f, 13.0f}, {16.0f, 8.0f}, 0.7f), Rgba::Hex(0x7a4420, 0.8f));
}

void LooksArt::IceShard(Canvas& canvas) {
    Shape chip = Shape::Polygon({{12.0f, 1.0f}, {20.0f, 11.0f}, {14.0f, 23.0f}, {5.0f, 15.0f}});
    canvas.Fill(chip.Grown(0.8f), Rgba::Hex(0x2f7fc8, 0.9f));
    // The ramp crosses the chip's bounding box from corner to corner, white at the top left and
    // blue at the bottom right.
    canvas.Fill(chip, Paint::Linear({5.0f, 1.0f}, {20.0f, 23.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xffffff)}, {1.0f, Rgba::Hex(0x8ad4ff)}}));
    canvas.Fill(Shape::Capsule({10.0f, 6.0f}, {8.0f, 14.0f}, 1.0f), ArtKit::White(0.9f));
}

void LooksArt::Dust(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    // The three circles are merged before painting, so their overlaps do not turn denser in this
    // translucent sprite.
    Shape puff = Shape::Circle(c + Vec2{-6.0f, 3.0f}, 11.0f) | Shape::Circle(c + Vec2{6.0f, 4.0f}, 10.0f) |
                 Shape::Circle(c + Vec2{0.0f, -5.0f}, 12.0f);
    canvas.Fill(puff,
                Paint::Radial(c, 22.0f,
                              Gradient{{0.0f, Rgba::Hex(0xd8dce2, 0.95f)},
                                       {0.7f, Rgba::Hex(0xa7adb6, 0.7f)},
                                       {1.0f, Rgba::Hex(0x8a9098, 0.0f)}}),
                3.0f);
}

void LooksArt::CageBar(Canvas& canvas) {
    Shape bar = Shape::RoundedRect({6.0f, 20.0f}, {2.0f, 17.0f}, 2.0f);
    canvas.Fill(bar.Grown(0.8f), Rgba::Hex(0x3c4452));
    // Both ends have the same y, so the shading runs only from left to right and makes the flat
    // bar look round.
    canvas.Fill(bar, Paint::Linear({4.0f, 0.0f}, {8.0f, 0.0f},
                                   Gradient{{0.0f, Rgba::Hex(0xffffff)}, {1.0f, Rgba::Hex(0x8a95a6)}}));
}

// The eyes lie 1.5 units above the face centre (52.5 against 54). The sprite's middle is at y = 8,
// so the face centre goes to y = 9.5. The radius of 25 has to match the face underneath.
void LooksArt::CubBlink(Canvas& canvas) {
    // Just the eyes: the face sits at (48, 54) of the 96-pixel bubble, its eyes around (48, 52.5),
    // where the game centres this sprite.
    CubArt::ClosedEyes(canvas, {16.0f, 9.5f}, 25.0f);
}

void LooksArt::Orbit(Canvas& canvas) {
    // Four sparkles on a ring just outside a bubble; white, tinted per power-up by the game.
    Vec2 c = canvas.Centre();
    for (int i = 0; i < 4; ++i) {
        Vec2 at = c + Vec2::FromAngle(i * kPi / 2.0f + kPi / 4.0f) * 44.0f;
        // Large and small sparkles alternate, so equal ones sit opposite each other.
        float size = i % 2 == 0 ? 11.0f : 8.0f;
        canvas.Fill(Shape::Circle(at, size * 0.9f), ArtKit::White(0.35f), size * 0.8f);
        canvas.Fill(Shape::Star(at, 4, size, size * 0.25f), ArtKit::White(), 0.6f);
    }
}

void LooksArt::Glow(Canvas& canvas) {
    // The ramp stays clear out to 0.55 of 78, about 43 units, peaks near 53 and fades to nothing
    // at the rim. That makes a ring of light and leaves the bubble in the middle uncovered.
    Vec2 c = canvas.Centre();
    canvas.Fill(Shape::Circle(c, 78.0f), Paint::Radial(c, 78.0f,
                                                       Gradient{{0.0f, ArtKit::White(0.0f)},
                                                                {0.55f, ArtKit::White(0.0f)},
                                                                {0.68f, ArtKit::White(0.75f)},
                                                                {1.0f, ArtKit::White(0.0f)}}));
}

void LooksArt::CentreHalo(Canvas& canvas) {
    // A dotted gold ring; it turns slowly round the centre item.
    Vec2 c = canvas.Centre();
    for (int i = 0; i < 16; ++i) {
        Vec2 at = c + Vec2::FromAngle(i * kPi / 8.0f) * 47.0f;
        // Sixteen dots is an even number, so the alternation of large and small carries on
        // unbroken where the ring closes.
        float size = i % 2 == 0 ? 4.0f : 2.6f;
        canvas.Fill(Shape::Circle(at, size + 1.0f), Rgba::Hex(0xa85400, 0.8f));
        // The highlight is moved 1 unit up and left, which gives each dot the look of a small lit
        // ball.
        canvas.Fill(Shape::Circle(at, size),
                    Paint::Radial(at + Vec2{-1.0f, -1.0f}, size * 1.5f,
                                  Gradient{{0.0f, Rgba::Hex(0xfff6b0)}, {1.0f, Rgba::Hex(0xffb21a)}}));
    }
}
