/*
 * Paints small pictures in memory, encodes them as PNG and reads the bytes back through SDL_image,
 * so the encoder is judged by a separate reader. Paint's pixels go through PngFile::Encode and
 * Decode and must come back byte for byte, along with the size. A last test hands Save a buffer of
 * the wrong length and expects an error text.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PngFile.h"

namespace {

struct Picture {
    const char* name;
    int width, height;
    /// Alpha of every other pixel (the rest opaque).
    std::uint8_t alpha;
};

std::vector<std::uint8_t> Paint(const Picture& p) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(p.width) * p.height * 4);
    for (int i = 0; i < p.width * p.height; ++i) {
        std::uint8_t* px = &rgba[static_cast<size_t>(i) * 4];
        // Steps both up and down from pixel to pixel, so the left-neighbour differences wrap.
        px[0] = static_cast<std::uint8_t>(i * 37);
        px[1] = static_cast<std::uint8_t>(255 - i * 11);
        px[2] = static_cast<std::uint8_t>(i * i);
        // Pixel 0 is even and therefore opaque, so a one-pixel picture never shows its alpha
        // value.
        px[3] = i % 2 ? p.alpha : 255;
    }
    return rgba;
}

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& file, int& width, int& height) {
    // The 1 hands the RWops to SDL_image, which closes it even when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) return {};
    // RGBA32 means the byte order R, G, B, A on any endianness, the order Paint writes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = rgba->w;
    height = rgba->h;
    std::vector<std::uint8_t> pixels;
    // Rows are copied one by one because pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

class PngFileTest : public ::testing::TestWithParam<Picture> {};

// What the game decodes is exactly what was painted, opaque pictures (stored without alpha)
// and translucent ones alike.
TEST_P(PngFileTest, DecodesToThePaintedPixels) {
    const Picture& p = GetParam();
    std::vector<std::uint8_t> painted = Paint(p);
    std::vector<std::uint8_t> file = PngFile::Encode(p.width, p.height, painted);
    // Stops here on an empty result, since byte 25 is read next: 8 signature bytes, 8 of chunk
    // header, 4 + 4 of size and 1 of bit depth come before it.
    ASSERT_FALSE(file.empty());
    // Colour type 2 (RGB) for opaque pictures, 6 (RGBA) otherwise.
    EXPECT_EQ(file[25], p.alpha == 255 ? 2 : 6);
    int width = 0, height = 0;
    EXPECT_EQ(Decode(file, width, height), painted) << IMG_GetError();
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(height, p.height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngFileTest,
                         ::testing::Values(Picture{"Opaque", 37, 5, 255}, Picture{"Translucent", 37, 5, 128},
                                           Picture{"SeeThroughHoles", 6, 9, 0},
                                           Picture{"OnePixel", 1, 1, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngFileSave, RefusesPixelsThatDoNotMatchTheSize) {
    // Three pixels (12 bytes) where 2 x 2 needs 16.
    std::vector<std::uint8_t> short_(4 * 3);
    EXPECT_FALSE(PngFile::Save(::testing::TempDir() + "/never.png", 2, 2, short_).empty());
}

} // namespace
