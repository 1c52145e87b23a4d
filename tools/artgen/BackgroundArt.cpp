/*
 * Paints three backdrops of 540x960 pixels that share one landscape under different skies. Each
 * scene fills the sky, adds its sun or its stars and moon, calls Landscape for clouds, hills and
 * plants, and Day and Night then scatter small details in front. Later fills cover earlier ones,
 * so this order is what puts the hills before the sun. Positions are written for this canvas size.
 * Random places come from fixed seeds, and Landscape has its own generator, so changing a scene's
 * own details does not move its clouds or trees.
 */
#include "BackgroundArt.h"

#include "ArtKit.h"
#include "Random.h"
#include "SceneKit.h"

// The scale is about 70.6 pixels per unit, which makes the 540-pixel width about 7.65 units.
void BackgroundArt::AddTo(SpriteCatalog& catalog) {
    // 960 pixels span the 13.6-unit view height.
    const float scale = 960.0f / 13.6f;
    catalog.Add("background_1", 540, 960, scale, Day, 1);
    catalog.Add("background_2", 540, 960, scale, Sunset, 1);
    catalog.Add("background_3", 540, 960, scale, Night, 1);
}

void BackgroundArt::Landscape(Canvas& canvas, const Theme& theme) {
    // Clouds and plants draw from this one sequence, so an added or removed call shifts everything
    // placed after it.
    Random random(theme.seed);
    for (int i = 0; i < 4; ++i) {
        // Clouds keep to alternating sides so the middle of the play field stays calm.
        float x = (i % 2 == 0) ? random.Range(40.0f, 190.0f) : random.Range(350.0f, 500.0f);
        // Cloud heights step through 110, 245, 380 and 515, each moved by up to 25 pixels.
        Vec2 at{x, 110.0f + i * 135.0f + random.Range(-25.0f, 25.0f)};
        // Lower clouds are fainter: the factors are 1, 0.85, 0.7 and 0.55, so a cloud alpha of
        // 0.85 ends near 0.47.
        SceneKit::Cloud(canvas, at, random.Range(120.0f, 190.0f),
                        theme.cloud.WithAlpha(theme.cloud.a * (1.0f - i * 0.15f)));
    }
    // One row for each ridge, back to front, holding its big wave and its small one. PaintHill and
    // the plants below use the same pair, which keeps the plants on the ridge line.
    const SceneKit::Wave waves[3][2] = {{{26.0f, 520.0f, 0.6f}, {8.0f, 170.0f, 1.3f}},
                                        {{22.0f, 380.0f, 2.2f}, {6.0f, 120.0f, 0.4f}},
                                        {{16.0f, 600.0f, 4.0f}, {5.0f, 150.0f, 2.0f}}};
    // Base lines move down the canvas as ridges come nearer, so each ridge is painted over the
    // foot of the one behind.
    const float bases[3] = {700.0f, 775.0f, 860.0f};
    for (int layer = 0; layer < 3; ++layer) {
        const auto& [big, small] = waves[layer];
        SceneKit::PaintHill(canvas, SceneKit::Hill(canvas, bases[layer], big, small), theme.hills[layer],
                            theme.crestLight);
        // The front ridge stays bare. Going on would also read a fourth hill colour, and the
        // themes give three.
        if (layer == 2) break;
        // Trees on the far ridges, smaller further back.
        float size = layer == 0 ? 7.0f : 10.0f;
        for (int i = 0; i < 5; ++i) {
            float x = random.Range(10.0f, 530.0f);
            // Sinks the foot below the ridge line, by 5.6 pixels for size 7 and 8 for size 10, so
            // that no plant floats on a slope.
            Vec2 foot{x, SceneKit::Skyline(bases[layer], big, small, x) + size * 0.8f};
            // Leaves take the colour of the next nearer hill, slightly darkened, to stand out from
            // the ridge they grow on.
            Rgba leaves = theme.hills[layer + 1].Darker(0.1f);
            // Even turns give trees and odd ones bushes: three trees and two bushes on each ridge.
            if (i % 2 == 0) {
                SceneKit::Tree(canvas, foot, size, leaves);
            } else {
                SceneKit::Bush(canvas, foot, size * 1.3f, leaves.Lighter(0.1f));
            }
        }
    }
}

void BackgroundArt::Day(Canvas& canvas) {
    // The ramp ends at 760, not at the canvas bottom, so nearly its whole colour range shows above
    // the hills.
    canvas.Fill(canvas.Frame(),
                Paint::Linear({0.0f, 0.0f}, {0.0f, 760.0f},
                              Gradient{{0.0f, Rgba::Hex(0x7cc8f8)}, {1.0f, Rgba::Hex(0xdff4ff)}}));
    Vec2 sun{440.0f, 120.0f};
    // The glow fades to the same colour at zero alpha exactly at the circle's edge, so no rim
    // shows.
    canvas.Fill(Shape::Circle(sun, 150.0f), Paint::Radial(sun, 150.0f,
                                                          Gradient{{0.0f, Rgba::Hex(0xfffbe0, 0.7f)},
                                                                   {1.0f, Rgba::Hex(0xfffbe0, 0.0f)}}));
    canvas.Fill(Shape::Circle(sun, 46.0f), Rgba::Hex(0xfff6c8), 2.0f);
    // The theme lists the hill colours from back to front, then the crest light, the cloud colour
    // with its alpha, and the seed.
    Landscape(canvas, {{Rgba::Hex(0xa6dcb0), Rgba::Hex(0x7cc860), Rgba::Hex(0x4caa42)},
                       0.3f,
                       Rgba::Hex(0xffffff, 0.85f),
                       101});
    Random random(202);
    for (int i = 0; i < 40; ++i) {
        // Braces fix the order of the two random calls, x before y; as plain function arguments
        // their order could differ between compilers. The range keeps the petals on the front
        // hill, whose base line is 860.
        Vec2 at{random.Range(0.0f, 540.0f), random.Range(885.0f, 955.0f)};
        Rgba petal =
            i % 3 == 0 ? Rgba::Hex(0xfff4f0) : (i % 3 == 1 ? Rgba::Hex(0xffe066) : Rgba::Hex(0xff9ab0));
        canvas.Fill(Shape::Circle(at, random.Range(2.0f, 3.5f)), petal.WithAlpha(0.85f));
    }
}

void BackgroundArt::Sunset(Canvas& canvas) {
    canvas.Fill(canvas.Frame(), Paint::Linear({0.0f, 0.0f}, {0.0f, 760.0f},
                                              Gradient{{0.0f, Rgba::Hex(0x5a4a9a)},
                                                       {0.5f, Rgba::Hex(0xd87a9a)},
                                                       {1.0f, Rgba::Hex(0xffc88a)}}));
    // The disc spans y 610 to 770 while the far ridge lies around 700, so the hills painted later
    // hide its lower part and it appears to be setting.
    Vec2 sun{300.0f, 690.0f};
    canvas.Fill(Shape::Circle(sun, 260.0f), Paint::Radial(sun, 260.0f,
                                                          Gradient{{0.0f, Rgba::Hex(0xffe0a0, 0.7f)},
                                                                   {1.0f, Rgba::Hex(0xffe0a0, 0.0f)}}));
    // The disc's gradient ends 20 pixels above its lower edge, in the part that lies behind the
    // hills.
    canvas.Fill(Shape::Circle(sun, 80.0f),
                Paint::Linear(sun + Vec2{0.0f, -80.0f}, sun + Vec2{0.0f, 60.0f},
                              Gradient{{0.0f, Rgba::Hex(0xfff4c0)}, {1.0f, Rgba::Hex(0xffa060)}}),
                2.0f);
    Landscape(canvas, {{Rgba::Hex(0xd98a98), Rgba::Hex(0x9a4e7e), Rgba::Hex(0x5e2c60)},
                       0.3f,
                       Rgba::Hex(0xffd0c8, 0.7f),
                       303});
}

void BackgroundArt::Night(Canvas& canvas) {
    canvas.Fill(canvas.Frame(), Paint::Linear({0.0f, 0.0f}, {0.0f, 800.0f},
                                              Gradient{{0.0f, Rgba::Hex(0x0c1440)},
                                                       {0.6f, Rgba::Hex(0x1e2c6a)},
                                                       {1.0f, Rgba::Hex(0x3a4a8a)}}));
    // Stars, sparkles and the lights at the end share this generator, so changing the number of
    // stars also moves the others.
    Random random(404);
    for (int i = 0; i < 140; ++i) {
        // Stars reach down to 720, past the far ridge's base line, so dips in the ridge show no
        // empty strip; the hills cover the rest.
        Vec2 at{random.Range(0.0f, 540.0f), random.Range(0.0f, 720.0f)};
        float size = random.Range(0.6f, 1.8f);
        canvas.Fill(Shape::Circle(at, size), Rgba::Hex(0xfff8e0, random.Range(0.35f, 0.9f)), 0.6f);
    }
    for (int i = 0; i < 9; ++i) {
        Vec2 at{random.Range(20.0f, 520.0f), random.Range(20.0f, 600.0f)};
        // A faint blurred disc under each four-pointed star gives it a glow.
        canvas.Fill(Shape::Circle(at, 8.0f), Rgba::Hex(0xfff8e0, 0.18f), 6.0f);
        canvas.Fill(Shape::Star(at, 4, random.Range(5.0f, 8.0f), 1.2f), Rgba::Hex(0xfffbe8, 0.9f));
    }
    Vec2 moon{410.0f, 150.0f};
    canvas.Fill(Shape::Circle(moon, 130.0f), Paint::Radial(moon, 130.0f,
                                                           Gradient{{0.0f, Rgba::Hex(0xfff4c8, 0.35f)},
                                                                    {1.0f, Rgba::Hex(0xfff4c8, 0.0f)}}));
    // The cut-out circle is shifted up and right by about 21.6 pixels, leaving a crescent open to
    // that side and about 27.6 pixels thick at the lower left. The sky and halo painted before
    // show through the cut.
    Shape crescent = Shape::Circle(moon, 42.0f) - Shape::Circle(moon + Vec2{18.0f, -12.0f}, 36.0f);
    canvas.Fill(crescent, Rgba::Hex(0xfff2c0), 1.0f);
    Landscape(canvas, {{Rgba::Hex(0x2c3a76), Rgba::Hex(0x1f2a5c), Rgba::Hex(0x141b42)},
                       0.25f,
                       Rgba::Hex(0x6a7ab0, 0.35f),
                       505});
    // Painted after the landscape so the lights hover in front of the hills, each a small bright
    // core over a soft halo.
    for (int i = 0; i < 14; ++i) {
        Vec2 at{random.Range(10.0f, 530.0f), random.Range(820.0f, 950.0f)};
        canvas.Fill(Shape::Circle(at, 6.0f), Rgba::Hex(0xfff07a, 0.25f), 5.0f);
        canvas.Fill(Shape::Circle(at, 1.8f), Rgba::Hex(0xfff8b0, 0.95f));
    }
}
