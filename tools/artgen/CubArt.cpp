/*
 * Draws a cub's head, a pair of closed lids and a whole cheering figure. Parts are placed and
 * sized as fractions of the radius around the head's centre, so one drawing serves many sizes,
 * while the dark outlines keep a fixed width in pixels. An outline is a grown, darker copy filled
 * just before its part. Figure paints the body and then calls Face; ClosedEyes works over a face
 * already drawn with the same centre and radius.
 */
#include "CubArt.h"

#include <algorithm>

#include "ArtKit.h"

namespace {

Rgba Fur() {
    return Rgba::Hex(0xc98a52);
}
Rgba FurShade() {
    return Rgba::Hex(0x8e5530);
}
Rgba Snout() {
    return Rgba::Hex(0xf7e0c4);
}
Rgba Blush() {
    return Rgba::Hex(0xff8c8c);
}

Paint FurPaint(Vec2 centre, float radius) {
    // The farthest point of a circle of this radius is 1.43 radii from the light and the gradient
    // ends at 1.5, so its rim stops just short of the full shade.
    return Paint::Radial(centre + Vec2{-0.25f, -0.35f} * radius, radius * 1.5f,
                         Gradient{{0.0f, Fur().Lighter(0.25f)}, {0.55f, Fur()}, {1.0f, FurShade()}});
}

void Ear(Canvas& canvas, Vec2 at, float radius) {
    Shape ear = Shape::Circle(at, radius);
    canvas.Fill(ear.Grown(1.2f), FurShade().Darker(0.3f));
    canvas.Fill(ear, FurPaint(at, radius));
    canvas.Fill(Shape::Circle(at + Vec2{0.0f, 0.08f} * radius, radius * 0.55f), Rgba::Hex(0xf0a98f));
}

void Eye(Canvas& canvas, Vec2 at, float radius) {
    canvas.Fill(Shape::Ellipse(at, Vec2{radius, radius * 1.12f}), Rgba::Hex(0x24150e));
    canvas.Fill(Shape::Circle(at + Vec2{0.3f, -0.35f} * radius, radius * 0.38f), ArtKit::White());
    canvas.Fill(Shape::Circle(at + Vec2{-0.35f, 0.4f} * radius, radius * 0.16f), ArtKit::White(0.8f));
}

} // namespace

void CubArt::Face(Canvas& canvas, Vec2 centre, float radius) {
    float r = radius;
    // Ears go first so that the head covers their inner edge.
    Ear(canvas, centre + Vec2{-0.74f, -0.7f} * r, 0.36f * r);
    Ear(canvas, centre + Vec2{0.74f, -0.7f} * r, 0.36f * r);
    Shape head = Shape::Ellipse(centre, Vec2{1.0f, 0.93f} * r);
    canvas.Fill(head.Grown(1.3f), FurShade().Darker(0.3f));
    canvas.Fill(head, FurPaint(centre, r));

    Vec2 muzzle = centre + Vec2{0.0f, 0.36f} * r;
    canvas.Fill(Shape::Ellipse(muzzle, Vec2{0.44f, 0.32f} * r),
                Paint::Radial(muzzle + Vec2{0.0f, -0.1f} * r, 0.5f * r,
                              Gradient{{0.0f, Snout().Lighter(0.3f)}, {1.0f, Snout().Darker(0.08f)}}));
    for (float side : {-1.0f, 1.0f}) {
        canvas.Fill(Shape::Ellipse(centre + Vec2{0.62f * side, 0.3f} * r, Vec2{0.16f, 0.1f} * r),
                    Blush().WithAlpha(0.55f), 0.08f * r);
        Eye(canvas, centre + Vec2{0.36f * side, -0.06f} * r, 0.12f * r);
    }
    Vec2 nose = centre + Vec2{0.0f, 0.22f} * r;
    canvas.Fill(Shape::Ellipse(nose, Vec2{0.16f, 0.11f} * r), Rgba::Hex(0x3a2016));
    canvas.Fill(Shape::Ellipse(nose + Vec2{-0.04f, -0.04f} * r, Vec2{0.06f, 0.03f} * r), ArtKit::White(0.7f));
    // The minimum keeps the mouth visible on small faces: radius 25 gives 1.125, while radius 15
    // would give 0.675 and gets 0.9.
    float line = std::max(0.045f * r, 0.9f);
    Vec2 mouthTop = nose + Vec2{0.0f, 0.1f} * r;
    Vec2 mouthMid = mouthTop + Vec2{0.0f, 0.1f} * r;
    Shape mouth = Shape::Capsule(mouthTop, mouthMid, line / 2.0f);
    for (float side : {-1.0f, 1.0f}) {
        Vec2 c = mouthMid + Vec2{0.1f * side * r, -0.02f * r};
        // The box starts at the ring's centre and goes down, so just the lower half is left; the
        // two halves meet in the middle below the nose.
        Shape arc = Shape::Circle(c, 0.1f * r).Outline(line) &
                    Shape::RoundedRect(c + Vec2{0.0f, 0.1f * r}, Vec2{0.14f, 0.1f} * r, 0.0f);
        mouth = mouth | arc;
    }
    canvas.Fill(mouth, Rgba::Hex(0x3a2016));
}

void CubArt::ClosedEyes(Canvas& canvas, Vec2 centre, float radius) {
    float r = radius;
    float line = std::max(0.05f * r, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = centre + Vec2{0.36f * side, -0.06f} * r;
        // A patch of 0.17 by 0.19 radii hides the open eye of 0.12 by 0.13. It uses the head's own
        // paint, with the same centre and radius, so it blends into the fur.
        canvas.Fill(Shape::Ellipse(eye, Vec2{0.17f, 0.19f} * r), FurPaint(centre, r), 0.02f * r);
        // A lid closed in a smile: the lower half of a ring.
        Shape lid = Shape::Circle(eye + Vec2{0.0f, -0.05f} * r, 0.11f * r).Outline(line) &
                    Shape::RoundedRect(eye + Vec2{0.0f, 0.08f * r}, Vec2{0.16f, 0.1f} * r, 0.0f);
        canvas.Fill(lid, Rgba::Hex(0x24150e));
    }
}

void CubArt::Figure(Canvas& canvas, Vec2 centre, float radius) {
    float r = radius;
    // The feet end 1.45 + 0.78 + 0.22 = 2.45 radii below the head's centre, and the canvas needs
    // room for that.
    Vec2 body = centre + Vec2{0.0f, 1.45f} * r;
    ArtKit::Shadow(canvas, Shape::Ellipse(body + Vec2{0.0f, 0.95f} * r, Vec2{0.9f, 0.18f} * r), {}, 3.0f,
                   0.3f);
    for (float side : {-1.0f, 1.0f}) {
        // Arms up in a cheer, feet planted.
        Shape arm = Shape::Capsule(body + Vec2{0.55f * side, -0.35f} * r, body + Vec2{1.0f * side, -1.0f} * r,
                                   0.2f * r);
        canvas.Fill(arm.Grown(1.2f), FurShade().Darker(0.3f));
        canvas.Fill(arm, FurPaint(body, r));
        Shape foot = Shape::Ellipse(body + Vec2{0.42f * side, 0.78f} * r, Vec2{0.3f, 0.22f} * r);
        canvas.Fill(foot.Grown(1.2f), FurShade().Darker(0.3f));
        canvas.Fill(foot, FurPaint(body + Vec2{0.0f, 0.6f} * r, r));
        canvas.Fill(Shape::Ellipse(body + Vec2{0.42f * side, 0.82f} * r, Vec2{0.16f, 0.11f} * r), Snout());
    }
    // Comes after the limbs to hide where they join the body.
    Shape torso = Shape::Ellipse(body, Vec2{0.72f, 0.8f} * r);
    canvas.Fill(torso.Grown(1.3f), FurShade().Darker(0.3f));
    canvas.Fill(torso, FurPaint(body, r));
    canvas.Fill(Shape::Ellipse(body + Vec2{0.0f, 0.12f} * r, Vec2{0.42f, 0.5f} * r),
                Snout().WithAlpha(0.95f));
    // Last, because the chin at 0.93 radii overlaps the torso, which starts at 0.65.
    Face(canvas, centre, r);
}
