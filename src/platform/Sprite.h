#pragma once
// A picture with its pixels kept on the CPU, so the game can read colours from it. A picture
// read from a file knows its size at once but decodes its pixels only when they are first asked
// for (drawn or read): a run that never draws never pays for decoding.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    /// RGBA8 pixels, row 0 at the top, `width` × `height` entries.
    Sprite(std::string name, int width, int height, std::vector<std::uint32_t> rgba,
           float pixelsPerUnit = 100.0f);
    /// Gives `width` × `height` RGBA8 pixels; anything else counts as a failed decode.
    using Decoder = std::function<std::vector<std::uint32_t>()>;
    /// Pixels decoded on first use; a failed decode leaves the picture fully transparent.
    Sprite(std::string name, int width, int height, Decoder decode, float pixelsPerUnit = 100.0f);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units.
    Vector2 WorldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    /// Decodes them on the first call.
    const std::vector<std::uint32_t>& Pixels() const;
    /// Whether the pixels are in memory yet.
    bool Decoded() const { return !decode_; }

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
    mutable std::vector<std::uint32_t> pixels_;
    mutable Decoder decode_;
    mutable std::once_flag decoded_;
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine
