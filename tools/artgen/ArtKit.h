#pragma once
// Shared strokes of the house style: palette, soft shadows, glossy spheres and glyph outlines.

#include "Canvas.h"

class ArtKit {
public:
    // The six bubble colours and the warm UI tones.
    static Rgba Blue() { return Rgba::Hex(0x2f8cff); }
    static Rgba Green() { return Rgba::Hex(0x36c84a); }
    static Rgba Red() { return Rgba::Hex(0xff3d5a); }
    static Rgba Violet() { return Rgba::Hex(0xa54cff); }
    static Rgba Yellow() { return Rgba::Hex(0xffd23a); }
    static Rgba Orange() { return Rgba::Hex(0xff8a1f); }
    static Rgba Gold() { return Rgba::Hex(0xffc21a); }
    static Rgba White(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }

    /// Soft dark copy of the shape, offset and blurred by `blur` pixels.
    static void Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, float alpha = 0.35f);
    /// Glossy ball: shaded body, rim light and a darker edge; no highlight yet.
    static void SphereBody(Canvas& canvas, Vec2 centre, float radius, Rgba colour);
    /// Body paint of a sphere, lit from the upper left.
    static Paint SpherePaint(Vec2 centre, float radius, Rgba colour);
    /// Specular highlight upper-left and a small glint, for anything round and shiny.
    static void Gloss(Canvas& canvas, Vec2 centre, float radius, float strength = 1.0f);
    /// Full glossy bubble.
    static void Sphere(Canvas& canvas, Vec2 centre, float radius, Rgba colour);
    /// Fills a white glyph with a thin dark halo so it reads on any background and can be tinted.
    static void Glyph(Canvas& canvas, const Shape& glyph, Rgba colour = White());
    /// Three-tongued flame standing on `base`, `height` pixels tall.
    static Shape Flame(Vec2 base, float height);
    /// Water drop with its round bottom at `bottom` (radius `radius`) and its point at `tip`.
    static Shape Drop(Vec2 bottom, float radius, Vec2 tip);
    /// Straight arrow from `from` to the tip `to`: a round-ended shaft `width` wide and a
    /// triangular head `head` long and twice `halfHead` wide.
    static Shape Arrow(Vec2 from, Vec2 to, float width, float head = 11.0f, float halfHead = 10.0f);
    /// Gradient from lighter top to darker bottom of the box, the look of a lit rounded surface.
    static Paint TopLit(const Box& box, Rgba colour, float light = 0.3f, float shade = 0.25f);
};
