// Sprites read from files: the size comes from the file's header at once, the pixels only when
// first asked for, and a broken file is logged (at load or at that first use), never a crash.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary directory of its own, used as the Assets root, with pictures
// under Sprites.
class AssetsSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
        // holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "bubblecub-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Sprites");
    }
    void TearDown() override { fs::remove_all(root_); }

    void WritePng(const std::string& name, int width, int height, const std::vector<std::uint32_t>& rgba) {
        // The surface borrows the caller's pixels without copying, so `rgba` must outlive it and
        // hold width * height values. A row is width * 4 bytes, with red in the lowest byte of
        // each value.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (root_ / "Sprites" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(surface);
    }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / "Sprites" / (name + ".png"), std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& name) {
        std::ifstream in(root_ / "Sprites" / (name + ".png"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root_;
};

TEST_F(AssetsSpriteTest, APictureKnowsItsSizeAtOnceAndDecodesItsPixelsOnFirstUse) {
    const std::vector<std::uint32_t> pixels = {
        Sprite::Pack(255, 0, 0, 255), Sprite::Pack(0, 255, 0, 128), Sprite::Pack(0, 0, 255, 0),
        Sprite::Pack(1, 2, 3, 4),     Sprite::Pack(9, 8, 7, 255),   Sprite::Pack(255, 255, 255, 255)};
    WritePng("six", 3, 2, pixels);
    Assets assets({root_});
    auto sprite = assets.LoadSprite("Sprites/six");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 3);
    EXPECT_EQ(sprite->Height(), 2);
    // Asked after the size and before any pixel, which shows that reading the size decodes
    // nothing.
    EXPECT_FALSE(sprite->Decoded());
    // Read as a colour (row 0 of the file is the top, y = 0 the bottom).
    EXPECT_EQ(sprite->GetPixel(0, 1), Color::FromBytes(255, 0, 0, 255));
    EXPECT_TRUE(sprite->Decoded());
    // Colours come back unchanged by their alpha: the blue of the fully transparent third pixel is
    // still 255.
    EXPECT_EQ(sprite->Pixels(), pixels);
    // The same pointer, so a second load shares the first sprite instead of reading another.
    EXPECT_EQ(assets.LoadSprite("Sprites/six"), sprite);
}

TEST_F(AssetsSpriteTest, AFileBrokenPastItsHeaderIsLoggedWhenFirstDrawnAndDrawsAsNothing) {
    WritePng("whole", 4, 3, std::vector<std::uint32_t>(12, Sprite::Pack(10, 20, 30, 255)));
    // Forty bytes hold the 8-byte signature, the 25-byte IHDR chunk and 7 bytes of what follows.
    // The size of 4 by 3 can still be read, but there is no image to decode.
    std::string bytes = Bytes("whole");
    // The header stays; the image data is cut short.
    WriteBytes("cut", bytes.substr(0, 40));
    LogCapture log;
    Assets assets({root_});
    auto sprite = assets.LoadSprite("Sprites/cut");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 4);
    EXPECT_EQ(sprite->Height(), 3);
    // The log is checked before and after the pixels are first asked for, which pins the message
    // to that use and not to the load.
    EXPECT_FALSE(log.HasFragment("Sprite unreadable"));
    // The failed picture keeps its size: 4 * 3 = 12 pixels, each 0 and so fully transparent.
    EXPECT_EQ(sprite->Pixels(), std::vector<std::uint32_t>(12, 0));
    EXPECT_TRUE(log.HasFragment("Sprite unreadable: Sprites/cut"));
    EXPECT_EQ(sprite->GetPixelBilinear(0.5f, 0.5f).a, 0.0f);
}

TEST_F(AssetsSpriteTest, AFileThatIsNoPictureIsLoggedAtLoadAndGivesNoSprite) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the signature (8), the chunk length (4) and the chunk name (4).
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // The last case is a valid start of a PNG that gives width 0 and height 5, so the size itself
    // must be refused at load.
    const Case cases[] = {
        {"text", "not a picture at all"},
        {"empty", ""},
        {"zero_width", header + std::string("\0\0\0\0\0\0\0\x05", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.name, c.bytes);
        LogCapture log;
        Assets assets({root_});
        EXPECT_EQ(assets.LoadSprite(std::string("Sprites/") + c.name), nullptr);
        EXPECT_TRUE(log.HasFragment(std::string("Sprite unreadable: Sprites/") + c.name));
    }
}

} // namespace
} // namespace engine
