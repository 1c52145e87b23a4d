/*
 * Builds sprites by stacking fills on a canvas: later fills cover earlier ones, so statement order
 * is the layer order. AddTo gives the catalog a name, pixel size, scale and painter for each
 * sprite, using lambdas where a painter needs a colour, flag or icon. A recurring pattern fills a
 * grown copy of a shape in a dark colour and then the shape itself, which leaves the surplus as an
 * outline. Literal coordinates assume the size given in AddTo, with y growing downwards, so the
 * two must change together.
 */
#include "PropArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ArtKit.h"
#include "CubArt.h"
#include "Noise.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Rgba WoodLight() {
    return Rgba::Hex(0xd99a5b);
}
Rgba WoodDark() {
    return Rgba::Hex(0x8a4f24);
}
Rgba Trim() {
    return Rgba::Hex(0xffc93a);
}

/// Wood with fibres running along `along` (a unit vector).
Paint WoodPaint(Vec2 along, float tint, std::uint32_t seed) {
    // Noise is sampled ten times more coarsely along the fibres than across them, which stretches
    // it into grain. The mix runs from 0.25 to 0.55 before `tint` shifts it; Mix does not clamp,
    // so `tint` has to keep the sum between 0 and 1.
    Noise grain(seed);
    return Paint([=](Vec2 p) {
        Vec2 across{-along.y, along.x};
        float u = p.Dot(along), v = p.Dot(across);
        float fibres = grain.Fractal({u / 30.0f, v / 3.0f}, 3);
        float streak = 0.5f + 0.5f * std::sin(v * 0.7f + fibres * 8.0f);
        return Rgba::Mix(WoodLight(), WoodDark(), 0.25f + 0.3f * streak * fibres + tint);
    });
}

/// Gold disc with a bright top, used for hubs, rivets and studs.
void Stud(Canvas& canvas, Vec2 at, float radius) {
    canvas.Fill(Shape::Circle(at, radius + 1.0f), Rgba::Hex(0x7a4a08));
    // The gradient is centred up and to the left of the disc, and its larger radius of 1.4 carries
    // the darkest gold to the lower right rim.
    canvas.Fill(
        Shape::Circle(at, radius),
        Paint::Radial(at + Vec2{-0.35f, -0.4f} * radius, radius * 1.4f,
                      Gradient{{0.0f, Rgba::Hex(0xfff6c0)}, {0.5f, Trim()}, {1.0f, Rgba::Hex(0xc07a10)}}));
}

// The stalk continues the leaf's axis backwards past `stem` by 15% of the leaf's length.
Shape LeafShape(Vec2 stem, Vec2 tip, float width) {
    return Shape::Lens(stem, tip, width) | Shape::Capsule(stem, stem + (stem - tip) * 0.15f, width * 0.08f);
}

Shape TripleDots(Vec2 centre, float spread, float radius) {
    return Shape::Circle(centre + Vec2{0.0f, -spread}, radius) |
           Shape::Circle(centre + Vec2{-spread * 0.95f, spread * 0.75f}, radius) |
           Shape::Circle(centre + Vec2{spread * 0.95f, spread * 0.75f}, radius);
}

} // namespace

void PropArt::AddTo(SpriteCatalog& catalog) {
    const float bubble = SpriteCatalog::kBubbleScale;
    catalog.Add("cub_free", 96, 96, bubble, [](Canvas& c) { CubArt::Face(c, {48.0f, 52.0f}, 32.0f); });
    catalog.Add("cub_figure", 128, 128, 128.0f / 0.9f, [](Canvas& c) {
        CubArt::Figure(c, {64.0f, 42.0f}, 28.0f);
    });
    catalog.Add("parachute", 128, 96, 128.0f / 0.9f, Parachute);
    catalog.Add("shadow", 96, 32, bubble, [](Canvas& c) {
        c.Fill(Shape::Ellipse({48.0f, 16.0f}, {36.0f, 8.0f}), Rgba::Hex(0x1a1008, 0.45f), 8.0f);
    });
    // Launcher and stand share one scale, about 137, so their relative proportions hold although
    // their canvases differ.
    const float launcherScale = 192.0f / 1.4f;
    catalog.Add("launcher", 192, 160, launcherScale, Launcher);
    catalog.Add("launcher_stand", 128, 64, launcherScale, LauncherStand);
    catalog.Add(
        "wall", 32, 512, 32.0f / 0.25f, [](Canvas& c) { Rail(c, true); }, 1);
    catalog.Add(
        "top_border", 512, 32, 512.0f / 8.0f, [](Canvas& c) { Rail(c, false); }, 1);
    // Both halves of the pot need the same canvas size and scale, because their drawings share rim
    // coordinates.
    catalog.Add("pot_back", 192, 128, 192.0f / 1.3f, PotBack);
    catalog.Add("pot_front", 192, 128, 192.0f / 1.3f, PotFront);
    catalog.Add("star", 96, 96, bubble, [](Canvas& c) { Star(c, true); });
    catalog.Add("star_empty", 96, 96, bubble, [](Canvas& c) { Star(c, false); });
    catalog.Add("target_star", 64, 64, bubble, TargetStar);
    const float lamp = 96.0f / 0.7f;
    catalog.Add("lamp_fire", 96, 128, lamp, [](Canvas& c) { Lamp(c, Rgba::Hex(0xff5a2a), 0); });
    catalog.Add("lamp_water", 96, 128, lamp, [](Canvas& c) { Lamp(c, ArtKit::Blue(), 1); });
    catalog.Add("lamp_grow", 96, 128, lamp, [](Canvas& c) { Lamp(c, ArtKit::Green(), 2); });
    catalog.Add("lamp_triple", 96, 128, lamp, [](Canvas& c) { Lamp(c, Rgba::Hex(0xffc928), 3); });
    catalog.Add("lamp_gauge", 96, 128, lamp, LampGauge);
    catalog.Add("lamp_glow", 128, 128, lamp, Glow);
    const float ui = SpriteCatalog::kUiScale;
    catalog.Add("goal_top", 96, 96, ui, GoalTop);
    catalog.Add("goal_round", 96, 96, ui, GoalRound);
    catalog.Add("goal_rescue", 96, 96, ui, [](Canvas& c) {
        ArtKit::Shadow(c, Shape::Circle({48.0f, 52.0f}, 34.0f), {0.0f, 3.0f}, 4.0f, 0.3f);
        CubArt::Face(c, {48.0f, 52.0f}, 32.0f);
    });
}

void PropArt::Parachute(Canvas& canvas) {
    Vec2 top{64.0f, 46.0f};
    Vec2 hook{64.0f, 92.0f};
    // The box spans y 2 to 46 and so keeps just the upper half of the ellipse, whose centre is at
    // y = 46.
    Shape dome =
        Shape::Ellipse(top, {60.0f, 42.0f}) & Shape::RoundedRect({64.0f, 24.0f}, {62.0f, 22.0f}, 0.0f);
    // Circles 27 apart with radius 13.5 touch one another and bite a row of scallops out of the
    // hem.
    for (int i = 0; i < 5; ++i)
        dome = dome - Shape::Circle({10.0f + 27.0f * i, 52.0f}, 13.5f);
    for (int i = 0; i <= 4; ++i) {
        Vec2 edge{10.0f + 27.0f * i + (i == 0 ? 0.0f : 0.0f), 44.0f};
        canvas.Fill(Shape::Capsule(edge, hook, 0.8f), Rgba::Hex(0x6a5040, 0.9f));
    }
    canvas.Fill(dome.Grown(1.5f), Rgba::Hex(0x8a2030));
    Paint stripes([top](Vec2 p) {
        Vec2 q = p - top;
        // Adding pi maps the angles above the centre to 0..pi, which five segments of pi / 5
        // divide into alternating stripes. Straight up is -pi/2 + pi = pi/2, or 2.5 segments, so
        // the middle stripe has index 2 and is red.
        int segment = static_cast<int>(std::floor((std::atan2(q.y, q.x) + kPi) / (kPi / 5.0f)));
        Rgba base = segment % 2 == 0 ? ArtKit::Red() : Rgba::Hex(0xfff4e6);
        // Runs from 1 at the crown, 42 above the centre, to 0 at the hem, trading lightening for
        // darkening.
        float shade = std::clamp(-q.y / 42.0f, 0.0f, 1.0f);
        return base.Lighter(0.2f * shade).Darker(0.15f * (1.0f - shade));
    });
    canvas.Fill(dome, stripes);
    canvas.Fill(dome & Shape::Ellipse(top + Vec2{-14.0f, -22.0f}, {26.0f, 10.0f}), ArtKit::White(0.35f),
                3.0f);
    canvas.Fill(Shape::Circle(hook, 3.5f), Rgba::Hex(0x8a5a30));
}

void PropArt::Launcher(Canvas& canvas) {
    ArtKit::Shadow(canvas, Shape::Ellipse({96.0f, 148.0f}, {86.0f, 9.0f}), {}, 5.0f, 0.35f);
    // Wheels are painted before the body, which then hides their inner parts.
    for (float x : {34.0f, 158.0f}) {
        Vec2 hub{x, 124.0f};
        canvas.Fill(Shape::Circle(hub, 27.0f), Rgba::Hex(0x4a2812));
        canvas.Fill(Shape::Circle(hub, 23.0f), WoodPaint({0.0f, 1.0f}, 0.0f, 3));
        // Four bars through the hub, 45 degrees apart, read as eight spokes.
        for (int s = 0; s < 4; ++s) {
            Vec2 d = Vec2::FromAngle(s * kPi / 4.0f) * 20.0f;
            canvas.Fill(Shape::Capsule(hub - d, hub + d, 2.4f), Rgba::Hex(0x6a3a18));
        }
        canvas.Fill(Shape::Circle(hub, 23.0f).Outline(3.0f), Rgba::Hex(0x6a3a18));
        Stud(canvas, hub, 6.0f);
    }
    Shape body =
        Shape::Polygon({{50.0f, 62.0f}, {142.0f, 62.0f}, {164.0f, 134.0f}, {28.0f, 134.0f}}).Grown(8.0f);
    ArtKit::Shadow(canvas, body, {0.0f, 4.0f}, 4.0f, 0.3f);
    canvas.Fill(body.Grown(2.0f), Rgba::Hex(0x5a1a10));
    // The polygon spans y 62 to 134; growing it by 8 gives 54 to 142, the exact ends of this
    // gradient.
    canvas.Fill(body, Paint::Linear({0.0f, 54.0f}, {0.0f, 142.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xff7a5a)},
                                             {0.45f, Rgba::Hex(0xe8423a)},
                                             {1.0f, Rgba::Hex(0xa8242a)}}));
    canvas.Fill(body & Shape::RoundedRect({96.0f, 60.0f}, {90.0f, 10.0f}, 0.0f), ArtKit::White(0.22f));
    // Intersecting with the body trims the straight strip to the sloping sides.
    Shape band = body & Shape::RoundedRect({96.0f, 118.0f}, {90.0f, 6.0f}, 0.0f);
    canvas.Fill(band, Paint::Linear({0.0f, 112.0f}, {0.0f, 124.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xfff0a0)}, {1.0f, Rgba::Hex(0xe09a10)}}));
    Shape emblem = Shape::Star({96.0f, 92.0f}, 5, 17.0f, 7.5f).Grown(1.5f);
    canvas.Fill(emblem.Grown(1.5f), Rgba::Hex(0x8a3a00));
    canvas.Fill(emblem, Paint::Linear({96.0f, 75.0f}, {96.0f, 108.0f},
                                      Gradient{{0.0f, Rgba::Hex(0xfff37a)}, {1.0f, Rgba::Hex(0xf09a00)}}));
    for (float x : {44.0f, 148.0f})
        Stud(canvas, {x, 94.0f}, 4.0f);
    // The muzzle the bubble sits in.
    Vec2 mouth{96.0f, 50.0f};
    Shape ring = Shape::Ellipse(mouth, {50.0f, 22.0f});
    canvas.Fill(ring.Grown(2.0f), Rgba::Hex(0x6a3a00));
    canvas.Fill(
        ring,
        Paint::Linear(mouth + Vec2{0.0f, -22.0f}, mouth + Vec2{0.0f, 22.0f},
                      Gradient{{0.0f, Rgba::Hex(0xfff3b0)}, {0.5f, Trim()}, {1.0f, Rgba::Hex(0xc07010)}}));
    canvas.Fill(Shape::Ellipse(mouth + Vec2{0.0f, 1.0f}, {38.0f, 14.0f}),
                Paint::Radial(mouth + Vec2{0.0f, 4.0f}, Vec2{38.0f, 14.0f},
                              Gradient{{0.0f, Rgba::Hex(0x1a0c06)}, {1.0f, Rgba::Hex(0x4a2410)}}));
}

void PropArt::LauncherStand(Canvas& canvas) {
    ArtKit::Shadow(canvas, Shape::Ellipse({64.0f, 56.0f}, {58.0f, 6.0f}), {}, 4.0f, 0.35f);
    Shape legs =
        Shape::Polygon({{30.0f, 22.0f}, {98.0f, 22.0f}, {112.0f, 54.0f}, {16.0f, 54.0f}}).Grown(3.0f);
    canvas.Fill(legs.Grown(2.0f), Rgba::Hex(0x4a2812));
    // The tint puts the legs at a mix of 0.40 to 0.70 and the plank below at 0.20 to 0.50, so the
    // plank stands out lighter against them.
    canvas.Fill(legs, WoodPaint({1.0f, 0.0f}, 0.15f, 9));
    canvas.Fill(legs & Shape::RoundedRect({64.0f, 40.0f}, {60.0f, 3.0f}, 0.0f), Rgba::Hex(0x6a3a18, 0.8f));
    Shape plank = Shape::RoundedRect({64.0f, 18.0f}, {60.0f, 10.0f}, 6.0f);
    canvas.Fill(plank.Grown(2.0f), Rgba::Hex(0x4a2812));
    canvas.Fill(plank, WoodPaint({1.0f, 0.0f}, -0.05f, 13));
    canvas.Fill(plank & Shape::RoundedRect({64.0f, 10.0f}, {60.0f, 3.0f}, 0.0f), ArtKit::White(0.25f));
    for (float x : {16.0f, 112.0f})
        Stud(canvas, {x, 18.0f}, 3.5f);
}

void PropArt::Rail(Canvas& canvas, bool vertical) {
    float length = static_cast<float>(vertical ? canvas.Height() : canvas.Width());
    float thickness = static_cast<float>(vertical ? canvas.Width() : canvas.Height());
    // Work in rail space (u along, v across) and map to the canvas.
    auto toCanvas = [vertical](Vec2 railPoint) {
        return vertical ? Vec2{railPoint.y, railPoint.x} : railPoint;
    };
    // Swapping axes keeps a box axis-aligned, and the absolute half sizes accept its corners in
    // either order.
    auto box = [&](float u0, float u1, float v0, float v1, float radius) {
        Vec2 a = toCanvas({u0, v0}), b = toCanvas({u1, v1});
        return Shape::RoundedRect((a + b) / 2.0f, Vec2{std::abs(b.x - a.x), std::abs(b.y - a.y)} / 2.0f,
                                  radius);
    };
    Noise grain(41);
    Paint log([=](Vec2 p) {
        float v = vertical ? p.x : p.y;
        // Maps the thickness to -1..1. The highlight peaks at -0.3, which is 11.2 pixels into a
        // 32-pixel rail, and the squared term darkens both edges equally, making the flat strip
        // look round.
        float across = (v / thickness) * 2.0f - 1.0f;
        float u = vertical ? p.y : p.x;
        float fibres = grain.Fractal({u / 40.0f, v / 2.5f}, 3);
        Rgba wood = Rgba::Mix(WoodLight(), WoodDark(), 0.2f + 0.35f * fibres);
        return wood.Lighter(0.25f * std::max(0.0f, 1.0f - std::abs(across + 0.3f) * 1.6f))
            .Darker(0.35f * across * across);
    });
    // The inset differs by 2 pixels, leaving a dark rim along the long sides. Both boxes overshoot
    // the canvas by 4 at the ends, so no rim closes the rail there.
    canvas.Fill(box(-4.0f, length + 4.0f, 1.0f, thickness - 1.0f, 0.0f), Rgba::Hex(0x4a2812));
    canvas.Fill(box(-4.0f, length + 4.0f, 3.0f, thickness - 3.0f, 0.0f), log);
    // Bands repeat every 128 pixels so rails can tile.
    for (float u = 64.0f; u < length; u += 128.0f) {
        // A 512-pixel rail has bands at 64, 192, 320 and 448. The half interval left at each end
        // keeps the spacing at 128 across a joint.
        Shape band = box(u - 7.0f, u + 7.0f, 0.5f, thickness - 0.5f, 3.0f);
        canvas.Fill(band.Grown(1.0f), Rgba::Hex(0x3a2008));
        Vec2 from = toCanvas({u, 0.0f}), to = toCanvas({u, thickness});
        canvas.Fill(band, Paint::Linear(from, to,
                                        Gradient{{0.0f, Rgba::Hex(0xc07010)},
                                                 {0.35f, Rgba::Hex(0xfff0a0)},
                                                 {0.6f, Trim()},
                                                 {1.0f, Rgba::Hex(0x9a5a08)}}));
        Stud(canvas, toCanvas({u, thickness / 2.0f}), 2.5f);
    }
}

void PropArt::PotBack(Canvas& canvas) {
    // Rim centre and ellipse sizes must match those in PotFront, or the two halves no longer line
    // up.
    Vec2 rim{96.0f, 30.0f};
    Shape outer = Shape::Ellipse(rim, {90.0f, 24.0f});
    Shape inner = Shape::Ellipse(rim + Vec2{0.0f, 1.0f}, {76.0f, 16.0f});
    canvas.Fill(outer.Grown(2.0f), Rgba::Hex(0x6a2a10));
    canvas.Fill(outer, Paint::Linear(rim + Vec2{0.0f, -24.0f}, rim + Vec2{0.0f, 24.0f},
                                     Gradient{{0.0f, Rgba::Hex(0xffa070)}, {1.0f, Rgba::Hex(0xc85a2a)}}));
    canvas.Fill(inner, Paint::Linear(rim + Vec2{0.0f, -16.0f}, rim + Vec2{0.0f, 17.0f},
                                     Gradient{{0.0f, Rgba::Hex(0x5a2410)}, {1.0f, Rgba::Hex(0x2a1008)}}));
    canvas.Fill(inner & Shape::Ellipse(rim + Vec2{0.0f, 12.0f}, {64.0f, 9.0f}), Rgba::Hex(0x4a2a14), 3.0f);
}

void PropArt::PotFront(Canvas& canvas) {
    Vec2 rim{96.0f, 30.0f};
    Shape opening = Shape::Ellipse(rim + Vec2{0.0f, 1.0f}, {76.0f, 16.0f});
    // Keeps the half of the rim ellipse below its centre; the far half is drawn by PotBack.
    Shape rimBand =
        Shape::Ellipse(rim, {90.0f, 24.0f}) & Shape::RoundedRect({96.0f, 60.0f}, {96.0f, 30.0f}, 0.0f);
    Shape body =
        Shape::Polygon({{18.0f, 34.0f}, {174.0f, 34.0f}, {152.0f, 120.0f}, {40.0f, 120.0f}}).Grown(4.0f);
    // Cutting out the ellipse that PotBack fills as its interior lets that interior show through
    // when the sprites are overlaid.
    Shape pot = (body | rimBand) - opening;
    ArtKit::Shadow(canvas, body - opening.Grown(4.0f), {0.0f, 3.0f}, 3.0f, 0.3f);
    canvas.Fill(pot.Grown(2.0f), Rgba::Hex(0x6a2a10));
    Paint clay([](Vec2 p) {
        // The highlight peaks at across = -0.35, or x = 68, and fades out about 36 pixels to
        // either side, while the squared term darkens both flanks.
        float across = (p.x - 96.0f) / 80.0f;
        Rgba base = Rgba::Mix(Rgba::Hex(0xf08a4a), Rgba::Hex(0xc8582a),
                              std::clamp((p.y - 30.0f) / 100.0f, 0.0f, 1.0f));
        return base.Lighter(0.22f * std::max(0.0f, 1.0f - std::abs(across + 0.35f) * 2.2f))
            .Darker(0.3f * across * across);
    });
    canvas.Fill(pot, clay);
    // The last ellipse, shifted down by 8, trims the ends of the crescent: at y = 30 it stops
    // about 86 from the centre, where the rim reaches 90.
    Shape lip = (Shape::Ellipse(rim, {90.0f, 24.0f}) - opening) &
                Shape::RoundedRect({96.0f, 60.0f}, {96.0f, 30.0f}, 0.0f) &
                Shape::Ellipse(rim + Vec2{0.0f, 8.0f}, {92.0f, 23.0f});
    canvas.Fill(lip, Rgba::Hex(0xffb080, 0.55f), 1.0f);
    // Lies at y 53 to 59, right where the rim ends at 30 + 24 = 54, and separates it from the
    // belly.
    canvas.Fill(body & Shape::RoundedRect({96.0f, 56.0f}, {96.0f, 3.0f}, 0.0f), Rgba::Hex(0x8a3414, 0.6f));
    // A painted daisy on the front.
    Vec2 flower{96.0f, 86.0f};
    for (int i = 0; i < 6; ++i) {
        Vec2 d = Vec2::FromAngle(i * kPi / 3.0f);
        canvas.Fill(Shape::Tapered(flower + d * 5.0f, 5.0f, flower + d * 16.0f, 6.5f), Rgba::Hex(0xfff4e0));
    }
    // Painted after the petals to cover the point where their inner ends meet.
    canvas.Fill(Shape::Circle(flower, 6.0f), Rgba::Hex(0xffc21a));
    for (float side : {-1.0f, 1.0f}) {
        // Petals reach 16 + 6.5 = 22.5 from the centre, so a leaf base at 26 stays clear of them;
        // `side` mirrors the pair.
        Vec2 leafBase = flower + Vec2{side * 26.0f, 6.0f};
        canvas.Fill(LeafShape(leafBase, leafBase + Vec2{side * 16.0f, -10.0f}, 9.0f), Rgba::Hex(0x6cc850));
    }
}

void PropArt::Star(Canvas& canvas, bool filled) {
    Vec2 c{48.0f, 50.0f};
    // Both variants share this silhouette, so a filled star can replace an empty one without
    // shifting.
    Shape star = Shape::Star(c, 5, 38.0f, 17.0f).Grown(4.0f);
    if (!filled) {
        canvas.Fill(star, Rgba::Hex(0x6a6e78, 0.35f));
        canvas.Fill(star.Grown(-1.5f).Outline(3.0f), Rgba::Hex(0x9aa0aa));
        canvas.Fill(star.Grown(-4.0f).Outline(1.5f), Rgba::Hex(0x50545c, 0.5f));
        return;
    }
    ArtKit::Shadow(canvas, star, {0.0f, 3.0f}, 3.0f, 0.35f);
    canvas.Fill(star.Grown(2.0f), Rgba::Hex(0xb05a00));
    canvas.Fill(star, Paint::Linear(c + Vec2{0.0f, -40.0f}, c + Vec2{0.0f, 36.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xfff59a)},
                                             {0.5f, Rgba::Hex(0xffc21a)},
                                             {1.0f, Rgba::Hex(0xf58a00)}}));
    canvas.Fill(star.Grown(-5.0f).Outline(2.0f), Rgba::Hex(0xfff4b0, 0.6f));
    // The triangle's long side is the line where the offsets from the centre sum to -40, so the
    // light falls on the upper left: (-25, -20) is inside, (0, -30) is not.
    Shape facet =
        star & Shape::Polygon({c + Vec2{-50.0f, -50.0f}, c + Vec2{10.0f, -50.0f}, c + Vec2{-50.0f, 10.0f}});
    canvas.Fill(facet, ArtKit::White(0.3f));
    canvas.Fill(Shape::Star(c + Vec2{-13.0f, -14.0f}, 4, 8.0f, 1.8f), ArtKit::White(0.95f));
}

void PropArt::TargetStar(Canvas& canvas) {
    Vec2 c{32.0f, 32.0f};
    canvas.Fill(Shape::Circle(c, 24.0f), Paint::Radial(c, 28.0f,
                                                       Gradient{{0.0f, Rgba::Hex(0xfff4a0, 0.7f)},
                                                                {1.0f, Rgba::Hex(0xffd040, 0.0f)}}));
    // Long thin rays go down before the small star, which leaves their ends showing around it.
    canvas.Fill(Shape::Star(c, 4, 30.0f, 4.0f), ArtKit::White(0.8f), 1.0f);
    Shape star = Shape::Star(c, 5, 16.0f, 7.0f).Grown(2.0f);
    canvas.Fill(star.Grown(1.5f), Rgba::Hex(0xb05a00));
    canvas.Fill(star, Paint::Linear(c + Vec2{0.0f, -18.0f}, c + Vec2{0.0f, 16.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xfff59a)}, {1.0f, Rgba::Hex(0xf5a000)}}));
    canvas.Fill(Shape::Circle(c + Vec2{-5.0f, -5.0f}, 2.0f), ArtKit::White(0.9f));
}

void PropArt::Lamp(Canvas& canvas, Rgba glass, int icon) {
    Vec2 bulb{48.0f, 48.0f};
    ArtKit::Shadow(canvas, Shape::Circle(bulb, 40.0f), {0.0f, 3.0f}, 4.0f, 0.3f);
    Shape cap = Shape::RoundedRect({48.0f, 96.0f}, {26.0f, 12.0f}, 6.0f);
    Shape foot = Shape::RoundedRect({48.0f, 114.0f}, {18.0f, 8.0f}, 5.0f);
    // The foot comes first because the cap overlaps it by 2 pixels, and the bulb later overlaps
    // the cap by 4, hiding both joints. The shared gradient spans the cap's width, so the bright
    // streak runs straight down both parts.
    for (const Shape& part : {foot, cap}) {
        canvas.Fill(part.Grown(1.5f), Rgba::Hex(0x6a3a00));
        canvas.Fill(part, Paint::Linear({22.0f, 0.0f}, {74.0f, 0.0f},
                                        Gradient{{0.0f, Rgba::Hex(0xc07a10)},
                                                 {0.35f, Rgba::Hex(0xfff0a0)},
                                                 {0.7f, Trim()},
                                                 {1.0f, Rgba::Hex(0xa05a08)}}));
    }
    for (float y : {92.0f, 100.0f}) {
        canvas.Fill(Shape::RoundedRect({48.0f, y}, {25.0f, 0.8f}, 0.8f), Rgba::Hex(0x8a5008, 0.7f));
    }
    ArtKit::SphereBody(canvas, bulb, 40.0f, glass.Lighter(0.1f));
    canvas.Fill(
        Shape::Circle(bulb, 34.0f),
        Paint::Radial(bulb, 34.0f, Gradient{{0.0f, ArtKit::White(0.45f)}, {1.0f, ArtKit::White(0.0f)}}));
    // Icon 3 and any number without a case of its own get the three dots.
    Shape symbol = [&] {
        switch (icon) {
        case 0:
            return ArtKit::Flame(bulb + Vec2{0.0f, 22.0f}, 44.0f);
        case 1:
            return ArtKit::Drop(bulb + Vec2{0.0f, 8.0f}, 14.0f, bulb + Vec2{0.0f, -22.0f});
        case 2:
            return LeafShape(bulb + Vec2{-15.0f, 16.0f}, bulb + Vec2{16.0f, -18.0f}, 24.0f);
        default:
            return TripleDots(bulb + Vec2{0.0f, 2.0f}, 13.0f, 9.0f);
        }
    }();
    ArtKit::Glyph(canvas, symbol);
    // Comes after the symbol so that the shine lies over it, as if it were behind the glass.
    ArtKit::Gloss(canvas, bulb, 40.0f, 0.8f);
}

void PropArt::LampGauge(Canvas& canvas) {
    // Same centre as the bulb in Lamp and a radius 2 smaller, so an overlay at the same place
    // stays inside the glass.
    Vec2 bulb{48.0f, 48.0f};
    canvas.Fill(Shape::Circle(bulb, 38.0f),
                Paint::Radial(bulb + Vec2{-10.0f, -12.0f}, 52.0f,
                              Gradient{{0.0f, Rgba::Hex(0xffffff)}, {1.0f, Rgba::Hex(0xd8dde6)}}));
}

void PropArt::Glow(Canvas& canvas) {
    Vec2 c = canvas.Centre();
    // On a 128-pixel canvas radius 63 leaves a one-pixel margin, and the fade reaches zero alpha
    // at the circle's edge.
    canvas.Fill(Shape::Circle(c, 63.0f), Paint::Radial(c, 63.0f,
                                                       Gradient{{0.0f, ArtKit::White(0.9f)},
                                                                {0.35f, ArtKit::White(0.55f)},
                                                                {1.0f, ArtKit::White(0.0f)}}));
}

void PropArt::GoalTop(Canvas& canvas) {
    const Rgba row[] = {ArtKit::Red(), ArtKit::Yellow(), ArtKit::Green(), ArtKit::Blue()};
    for (int i = 0; i < 4; ++i)
        ArtKit::Sphere(canvas, {15.0f + 22.0f * i, 17.0f}, 10.5f, row[i]);
    // The tip is at y = 32 because growth and outline add 4.5, bringing it up to 27.5, level with
    // the bottom of the spheres.
    Shape arrow = Shape::Polygon({{48.0f, 32.0f},
                                  {74.0f, 58.0f},
                                  {58.0f, 58.0f},
                                  {58.0f, 88.0f},
                                  {38.0f, 88.0f},
                                  {38.0f, 58.0f},
                                  {22.0f, 58.0f}})
                      .Grown(2.5f);
    ArtKit::Shadow(canvas, arrow, {0.0f, 2.5f}, 2.5f, 0.35f);
    canvas.Fill(arrow.Grown(2.0f), Rgba::Hex(0x1f6a1a));
    // Taking the bounds from the shape keeps the shading fitted when the polygon changes.
    canvas.Fill(arrow, ArtKit::TopLit(arrow.Bounds(), Rgba::Hex(0x5ee05a), 0.35f, 0.2f));
}

void PropArt::GoalRound(Canvas& canvas) {
    Vec2 c{48.0f, 48.0f};
    const Rgba ring[] = {ArtKit::Red(),  ArtKit::Orange(), ArtKit::Yellow(), ArtKit::Green(),
                         ArtKit::Blue(), ArtKit::Violet(), ArtKit::Red(),    ArtKit::Green()};
    // Centres on a radius of 33 lie about 25 apart, leaving a gap between spheres 22 wide. The
    // colours repeat, but neighbours differ all the way round, last to first included.
    for (int i = 0; i < 8; ++i)
        ArtKit::Sphere(canvas, c + Vec2::FromAngle(i * kPi / 4.0f) * 33.0f, 11.0f, ring[i]);
    Shape star = Shape::Star(c, 5, 20.0f, 9.0f).Grown(2.0f);
    canvas.Fill(star.Grown(1.8f), Rgba::Hex(0xa85400));
    canvas.Fill(star, Paint::Linear(c + Vec2{0.0f, -22.0f}, c + Vec2{0.0f, 20.0f},
                                    Gradient{{0.0f, Rgba::Hex(0xfff37a)}, {1.0f, Rgba::Hex(0xf09a00)}}));
}
