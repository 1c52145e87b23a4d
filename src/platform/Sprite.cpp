/*
 * Holds a picture's pixels and answers colour lookups in them. GetPixelBilinear blends four
 * GetPixel results, and GetPixel reads through Pixels(), which runs a pending decoder and keeps
 * its result.
 */
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint32_t> rgba, float pixelsPerUnit)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)),
      pixelsPerUnit_(pixelsPerUnit) {}

Sprite::Sprite(std::string name, int width, int height, Decoder decode, float pixelsPerUnit)
    : name_(std::move(name)), width_(width), height_(height), decode_(std::move(decode)),
      pixelsPerUnit_(pixelsPerUnit) {}

const std::vector<std::uint32_t>& Sprite::Pixels() const {
    if (decode_)
        std::call_once(decoded_, [this] {
            std::vector<std::uint32_t> decoded = decode_();
            size_t count =
                static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0));
            // The size was promised before decoding: a picture that breaks it draws as nothing.
            if (decoded.size() != count) decoded.assign(count, 0);
            pixels_ = std::move(decoded);
            // Clearing the decoder releases what it captured, turns Decoded() true and lets later
            // calls skip the call_once. If decode_() throws, this is not reached and the next call
            // tries again.
            decode_ = nullptr;
        });
    return pixels_;
}

std::uint32_t Sprite::Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
}

Color Sprite::GetPixel(int x, int y) const {
    if (width_ <= 0 || height_ <= 0) return Color{0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows are stored top first while y counts from the bottom: with height 4, y = 0 reads row 3.
    std::uint32_t p = Pixels()[static_cast<size_t>((height_ - 1 - y) * width_ + x)];
    return Color::FromBytes(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, (p >> 24) & 0xff);
}

Color Sprite::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps: with width 4, u = 0.5 gives fx = 1.5, an even blend of
    // pixels 1 and 2. At u = 0, x0 is -1 and GetPixel clamps it to the edge.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

} // namespace engine
