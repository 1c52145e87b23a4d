/*
 * Holds the pixels and draws by shape distance. Fill visits the stored samples near a shape, turns
 * the distance at each into coverage and blends the paint over what is there, so earlier calls lie
 * underneath. Pixels then averages the samples of each output pixel and converts the result to
 * bytes without changing the canvas.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Members are initialised in the order they are declared, so the stored sizes use the clamped
// factor and a supersample of 0 acts as 1.
Canvas::Canvas(int width, int height, int supersample)
    : width_(width), height_(height), supersample_(std::max(supersample, 1)),
      storedWidth_(width * supersample_), storedHeight_(height * supersample_),
      pixels_(static_cast<size_t>(storedWidth_) * storedHeight_, Pixel{0, 0, 0, 0}) {}

Shape Canvas::Frame() const {
    // The extra 2 pixels keep a hard edge's ramp off the canvas, so border samples are fully
    // covered.
    return Shape::RoundedRect(Centre(), Centre(), 0.0f).Grown(2.0f);
}

template <typename Visit> void Canvas::ForEachSample(const Box& box, Visit visit) {
    float s = static_cast<float>(supersample_);
    int x0 = std::max(0, static_cast<int>(std::floor(box.x0 * s)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.y0 * s)));
    int x1 = std::min(storedWidth_, static_cast<int>(std::ceil(box.x1 * s)));
    int y1 = std::min(storedHeight_, static_cast<int>(std::ceil(box.y1 * s)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{(x + 0.5f) / s, (y + 0.5f) / s};
            visit(p, pixels_[static_cast<size_t>(y) * storedWidth_ + x]);
        }
    }
}

// Distance is negative inside. With softness 2 and distance 1, t is (2 - 1) / 4 = 0.25, eased to
// about 0.16; a hard edge still ramps over one stored sample.
float Canvas::Coverage(float distance, float softness) const {
    float ramp = std::max(softness, 0.5f / supersample_);
    float t = std::clamp((ramp - distance) / (2.0f * ramp), 0.0f, 1.0f);
    return softness > 0.0f ? t * t * (3.0f - 2.0f * t) : t;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float softness, float opacity) {
    // The ramp reaches outside the shape, so the visited box must grow with it.
    float margin = std::max(softness, 0.5f) + 1.0f;
    ForEachSample(shape.Bounds().Grown(margin), [&](Vec2 p, Pixel& px) {
        float coverage = Coverage(shape.DistanceAt(p), softness) * opacity;
        if (coverage <= 0.0f) return;
        Rgba c = paint.At(p);
        float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
        float keep = 1.0f - a;
        px = {c.r * a + px.r * keep, c.g * a + px.g * keep, c.b * a + px.b * keep, a + px.a * keep};
    });
}

std::vector<std::uint8_t> Canvas::Pixels() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4, 0);
    float samples = static_cast<float>(supersample_ * supersample_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Pixel sum{0, 0, 0, 0};
            for (int sy = 0; sy < supersample_; ++sy) {
                for (int sx = 0; sx < supersample_; ++sx) {
                    const Pixel& p = pixels_[static_cast<size_t>(y * supersample_ + sy) * storedWidth_ +
                                             x * supersample_ + sx];
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            }
            float a = std::clamp(sum.a / samples, 0.0f, 1.0f);
            std::uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            // Skipping empty pixels leaves them zero and avoids the division by alpha below.
            if (a <= 0.0f) continue;
            // A fixed ordered dither keeps wide gradients from banding, and stays deterministic.
            float dither = (((x * 7 + y * 13) % 8) / 8.0f - 0.4375f) / 255.0f;
            // Undoes the premultiplying: 16 samples summing to 8 red at alpha 0.5 give 8 / 16 /
            // 0.5 = 1, full red.
            auto byte = [&](float premultiplied) {
                float straight = premultiplied / samples / a + dither;
                return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            };
            o[0] = byte(sum.r);
            o[1] = byte(sum.g);
            o[2] = byte(sum.b);
            o[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return out;
}
