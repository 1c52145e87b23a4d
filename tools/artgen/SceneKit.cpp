/*
 * Builds landscape pieces from signed-distance shapes and paints them onto a canvas, keeping no
 * state between calls. Hill turns the Skyline curve into a Shape that PaintHill fills later, while
 * the cloud, bush and tree build and fill their shapes in one call. Later fills cover earlier
 * ones, so the order of Fill calls is the depth order. y grows downwards, so a negative offset
 * means up.
 */
#include "SceneKit.h"

#include <cmath>
#include <numbers>

#include "ArtKit.h"

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

} // namespace

float SceneKit::Skyline(float baseY, Wave big, Wave small, float x) {
    return baseY + big.amplitude * std::sin(x / big.wavelength * kTau + big.phase) +
           small.amplitude * std::sin(x / small.wavelength * kTau + small.phase);
}

Shape SceneKit::Hill(const Canvas& canvas, float baseY, Wave big, Wave small) {
    float width = static_cast<float>(canvas.Width()), height = static_cast<float>(canvas.Height());
    // Vertical gap to the skyline, negative below it. On a slope this gap is longer than the true
    // distance to the edge, and the 0.9 shrinks it part of the way. The top of the box allows for
    // both waves cresting at the same x, which needs amplitudes of zero or more.
    return Shape([=](Vec2 p) { return (Skyline(baseY, big, small, p.x) - p.y) * 0.9f; },
                 Box{-2.0f, baseY - big.amplitude - small.amplitude - 2.0f, width + 2.0f, height + 2.0f});
}

void SceneKit::PaintHill(Canvas& canvas, const Shape& hill, Rgba colour, float crestLight) {
    const Box& box = hill.Bounds();
    canvas.Fill(hill, Paint::Linear({0.0f, box.y0}, {0.0f, box.y0 + 260.0f},
                                    Gradient{{0.0f, colour.Lighter(0.12f)}, {1.0f, colour.Darker(0.18f)}}));
    // The hill minus itself moved 7 pixels down leaves a 7-pixel strip just under the skyline.
    canvas.Fill(hill - hill.Moved({0.0f, 7.0f}), colour.Lighter(0.4f).WithAlpha(crestLight), 3.0f);
}

void SceneKit::Cloud(Canvas& canvas, Vec2 centre, float width, Rgba colour) {
    float w = width;
    // For a width of 100 the flat base spans 84 pixels and the middle puff rises 32 above the
    // centre.
    Shape cloud = Shape::Circle(centre + Vec2{-0.26f * w, 0.02f * w}, 0.16f * w) |
                  Shape::Circle(centre + Vec2{-0.05f * w, -0.1f * w}, 0.22f * w) |
                  Shape::Circle(centre + Vec2{0.2f * w, -0.02f * w}, 0.17f * w) |
                  Shape::RoundedRect(centre + Vec2{0.0f, 0.07f * w}, Vec2{0.42f, 0.08f} * w, 0.08f * w);
    canvas.Fill(cloud.Moved({0.0f, 0.03f * w}), colour.Darker(0.25f).WithAlpha(colour.a * 0.35f), 0.04f * w);
    canvas.Fill(cloud,
                Paint::Linear(centre + Vec2{0.0f, -0.3f * w}, centre + Vec2{0.0f, 0.15f * w},
                              Gradient{{0.0f, colour.Lighter(0.4f)}, {1.0f, colour.Darker(0.08f)}}),
                1.5f);
}

void SceneKit::Bush(Canvas& canvas, Vec2 foot, float radius, Rgba leaves) {
    float r = radius;
    Shape bush = Shape::Circle(foot + Vec2{-0.7f, -0.45f} * r, 0.6f * r) |
                 Shape::Circle(foot + Vec2{0.0f, -0.7f} * r, 0.8f * r) |
                 Shape::Circle(foot + Vec2{0.75f, -0.4f} * r, 0.55f * r);
    // The circles dip up to 0.15 r below the foot; this box, from the foot to 2 r above it, cuts
    // them flat at the ground.
    bush = bush & Shape::RoundedRect(foot + Vec2{0.0f, -r}, Vec2{2.0f * r, r}, 0.0f);
    canvas.Fill(bush, Paint::Linear(foot + Vec2{0.0f, -1.5f * r}, foot,
                                    Gradient{{0.0f, leaves.Lighter(0.3f)}, {1.0f, leaves.Darker(0.25f)}}));
}

void SceneKit::Tree(Canvas& canvas, Vec2 foot, float radius, Rgba leaves) {
    float r = radius;
    ArtKit::Shadow(canvas, Shape::Ellipse(foot + Vec2{0.3f * r, 0.0f}, Vec2{1.0f, 0.3f} * r), {}, 0.2f * r,
                   0.25f);
    Shape trunk = Shape::Tapered(foot, 0.2f * r, foot + Vec2{0.0f, -1.3f * r}, 0.12f * r);
    canvas.Fill(trunk, Paint::Linear(foot + Vec2{-0.2f * r, 0.0f}, foot + Vec2{0.2f * r, 0.0f},
                                     Gradient{{0.0f, Rgba::Hex(0xa86a3a)}, {1.0f, Rgba::Hex(0x6a3a1a)}}));
    // The main crown circle reaches down to 0.6 r above the foot and the trunk ends at 1.3 r, so
    // the leaves painted next hide the trunk's end.
    Vec2 crown = foot + Vec2{0.0f, -1.6f * r};
    Shape leavesShape = Shape::Circle(crown, r) | Shape::Circle(crown + Vec2{-0.6f, 0.35f} * r, 0.65f * r) |
                        Shape::Circle(crown + Vec2{0.62f, 0.3f} * r, 0.6f * r);
    canvas.Fill(leavesShape.Grown(1.2f), leaves.Darker(0.5f));
    canvas.Fill(
        leavesShape,
        Paint::Radial(crown + Vec2{-0.35f, -0.45f} * r, 1.8f * r,
                      Gradient{{0.0f, leaves.Lighter(0.35f)}, {0.5f, leaves}, {1.0f, leaves.Darker(0.35f)}}));
    canvas.Fill(Shape::Circle(crown + Vec2{-0.35f, -0.4f} * r, 0.22f * r),
                leaves.Lighter(0.5f).WithAlpha(0.5f), 0.1f * r);
}
