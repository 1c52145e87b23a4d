#pragma once
// Landscape pieces shared by the level backgrounds and the map: hills, clouds, trees.

#include "Canvas.h"

class SceneKit {
public:
    struct Wave {
        float amplitude;
        float wavelength;
        float phase;
    };

    /// Height of the wavy skyline at x.
    static float Skyline(float baseY, Wave big, Wave small, float x);
    /// Ground below a wavy skyline at `baseY`, running the full canvas width.
    static Shape Hill(const Canvas& canvas, float baseY, Wave big, Wave small);
    /// Paints a hill with a darker foot and a lit crest.
    static void PaintHill(Canvas& canvas, const Shape& hill, Rgba colour, float crestLight);
    /// Puffy cloud about `width` pixels wide centred on `centre`.
    static void Cloud(Canvas& canvas, Vec2 centre, float width, Rgba colour);
    /// Low round bush sitting on `foot`.
    static void Bush(Canvas& canvas, Vec2 foot, float radius, Rgba leaves);
    /// Round-crowned tree standing at `foot`, crown radius `radius`.
    static void Tree(Canvas& canvas, Vec2 foot, float radius, Rgba leaves);
};
