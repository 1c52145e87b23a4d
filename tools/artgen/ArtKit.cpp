/*
 * Builds the shared look of the sprites from a few layered fills and shape formulas. The painting
 * methods draw straight onto the canvas, so their calls must run from back to front: shadow, body,
 * anything inside the ball, then gloss. The shape and paint methods draw nothing and leave the
 * fill to the caller. Y grows downwards, so negative y offsets point up.
 */
#include "ArtKit.h"

void ArtKit::Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, float alpha) {
    canvas.Fill(shape.Moved(offset), Rgba::Hex(0x20140c, alpha), blur);
}

Paint ArtKit::SpherePaint(Vec2 centre, float radius, Rgba colour) {
    // The light's centre sits about 0.47 radius up and left, so the far rim is 1.47 radius away,
    // just past the 1.45 where the darkest stop lies.
    return Paint::Radial(centre + Vec2{-0.3f, -0.36f} * radius, radius * 1.45f,
                         Gradient{{0.0f, colour.Lighter(0.45f)},
                                  {0.4f, colour},
                                  {0.78f, colour.Darker(0.18f)},
                                  {1.0f, colour.Darker(0.5f)}});
}

void ArtKit::SphereBody(Canvas& canvas, Vec2 centre, float radius, Rgba colour) {
    Shape ball = Shape::Circle(centre, radius);
    canvas.Fill(ball, SpherePaint(centre, radius, colour));
    // Light bouncing up from below brightens the lower right rim.
    Shape crescent =
        ball.Grown(-2.0f) - Shape::Circle(centre + Vec2{-0.14f, -0.16f} * radius, radius * 0.98f);
    // What remains after cutting out the shifted circle is a sliver at the lower right, about 20
    // pixels at its widest for a radius of 96.
    canvas.Fill(crescent, colour.Lighter(0.55f).WithAlpha(0.45f), 2.5f);
    canvas.Fill(ball.Grown(-0.8f).Outline(1.6f), colour.Darker(0.6f).WithAlpha(0.75f));
}

// Kept apart from SphereBody so that a picture can go between them, as the app icon does with the
// cub's face, and appear behind the shine. Strength scales the opacity of all three spots.
void ArtKit::Gloss(Canvas& canvas, Vec2 centre, float radius, float strength) {
    Vec2 spot = centre + Vec2{-0.3f, -0.47f} * radius;
    Shape highlight = Shape::Ellipse(spot, Vec2{0.46f, 0.27f} * radius).Rotated(-0.5f, spot);
    canvas.Fill(highlight,
                Paint::Linear(spot + Vec2{0.0f, -0.3f} * radius, spot + Vec2{0.0f, 0.3f} * radius,
                              Gradient{{0.0f, White(0.95f * strength)}, {1.0f, White(0.12f * strength)}}),
                radius * 0.035f);
    Vec2 glint = spot + Vec2{-0.12f, -0.02f} * radius;
    canvas.Fill(Shape::Ellipse(glint, Vec2{0.12f, 0.075f} * radius).Rotated(-0.5f, glint), White(strength),
                radius * 0.02f);
    Vec2 bounce = centre + Vec2{0.36f, 0.52f} * radius;
    canvas.Fill(Shape::Ellipse(bounce, Vec2{0.16f, 0.07f} * radius).Rotated(-0.75f, bounce),
                White(0.35f * strength), 1.0f);
}

void ArtKit::Sphere(Canvas& canvas, Vec2 centre, float radius, Rgba colour) {
    SphereBody(canvas, centre, radius, colour);
    Gloss(canvas, centre, radius);
}

void ArtKit::Glyph(Canvas& canvas, const Shape& glyph, Rgba colour) {
    // Both dark layers are larger than the glyph and go first, so only their rims show around it;
    // the wider one sits lower, like a shadow.
    canvas.Fill(glyph.Grown(2.0f).Moved({0.0f, 1.5f}), Rgba::Hex(0x1a1020, 0.45f), 1.2f);
    canvas.Fill(glyph.Grown(1.2f), Rgba::Hex(0x1a1020, 0.35f), 0.6f);
    canvas.Fill(glyph, colour);
}

Paint ArtKit::TopLit(const Box& box, Rgba colour, float light, float shade) {
    return Paint::Linear(
        {0.0f, box.y0}, {0.0f, box.y1},
        Gradient{{0.0f, colour.Lighter(light)}, {0.5f, colour}, {1.0f, colour.Darker(shade)}});
}

Shape ArtKit::Flame(Vec2 base, float height) {
    float h = height;
    // The lower circle has its centre 0.3 h above the base and a radius of 0.3 h, so the flame
    // just touches the base.
    Shape body =
        Shape::Tapered(base + Vec2{0.0f, -0.3f * h}, 0.3f * h, base + Vec2{0.04f * h, -1.0f * h}, 0.01f * h);
    Shape left = Shape::Tapered(base + Vec2{-0.14f * h, -0.28f * h}, 0.16f * h,
                                base + Vec2{-0.3f * h, -0.72f * h}, 0.01f * h);
    Shape right = Shape::Tapered(base + Vec2{0.15f * h, -0.25f * h}, 0.15f * h,
                                 base + Vec2{0.32f * h, -0.62f * h}, 0.01f * h);
    // Smooth unions melt the side tongues into the body; a plain union would leave sharp creases.
    return body.SmoothUnion(left, 0.08f * h).SmoothUnion(right, 0.08f * h);
}

Shape ArtKit::Drop(Vec2 bottom, float radius, Vec2 tip) {
    return Shape::Tapered(bottom, radius, tip, radius * 0.04f);
}

Shape ArtKit::Arrow(Vec2 from, Vec2 to, float width, float head, float halfHead) {
    // The two ends must differ, since the direction is divided by their distance. From (0, 0) to
    // (50, 0) with head 11 the neck is at (39, 0) and the head's corners at (39, 10) and (39,
    // -10).
    Vec2 dir = (to - from) / (to - from).Length();
    Vec2 side{-dir.y, dir.x};
    Vec2 neck = to - dir * head;
    Shape tip = Shape::Polygon({to, neck + side * halfHead, neck - side * halfHead}).Grown(1.0f);
    return Shape::Capsule(from, neck, width / 2.0f) | tip;
}
