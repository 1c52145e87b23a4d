#pragma once
// A picture with its pixels kept on the CPU, so the game can read colours from it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    /// RGBA8 pixels, row 0 at the top, `width` × `height` entries.
    Sprite(std::string name, int width, int height, std::vector<std::uint32_t> rgba, float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vector2 WorldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    /// Colour at texture coordinates (u, v) in 0..1, v = 0 at the bottom, bilinear.
    Color GetPixelBilinear(float u, float v) const;
    /// Colour of pixel (x, y), y = 0 at the bottom.
    Color GetPixel(int x, int y) const;

    /// Packs r, g, b, a bytes into one pixel value (byte order R, G, B, A in memory).
    static std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine
