// The game's own blender gives SDL's bytes: random copies of every kind it draws (tinted, plain
// alpha, opaque; sizes, places off every edge and between pixels, clips, tints and alphas at and
// between their ends) are drawn into a window's pixels once by SDL's software renderer and once
// by the blender, onto the same random pixels, and every byte of the window must come out the
// same. Skipped where the offscreen driver is not available.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OffscreenVideo.h"
#include "platform/Random.h"
#include "platform/sdl/SdlBlender.h"

namespace engine {
namespace {

// Larger than the biggest random texture, 40 by 30 at most, so a copy can lie wholly inside the
// window as well as across an edge.
constexpr int kWidth = 96, kHeight = 64;

// Holds a hidden window whose pixels both drawers write to. A test puts a background in with
// SetWindow, draws with SDL, reads the bytes with Window, puts the same background back, draws
// with the blender and compares. SetUp may stop early through a skip or a failed assertion, so the
// members start out null.
class SdlBlenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        USE_OFFSCREEN_VIDEO_OR_SKIP();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        // As the game's window: its pixels in memory, with no accelerated renderer behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = SDL_CreateWindow("blend", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr);
        // The software renderer draws into this very surface, so its pixels can be read and set
        // directly. The window owns it: it must not be freed here.
        surface_ = SDL_GetWindowSurface(window_);
        ASSERT_NE(surface_, nullptr);
        if (surface_->format->format != SDL_PIXELFORMAT_RGB888) GTEST_SKIP() << "window pixels not XRGB8888";
        if (!SdlBlender::MatchesThisSdl()) GTEST_SKIP() << "this SDL's arithmetic is not the blender's";
        blender_ = std::make_unique<SdlBlender>(renderer_);
    }
    void TearDown() override {
        // The blender was given the renderer, so it goes first. The textures follow before the
        // renderer, because destroying a renderer frees its textures and their pointers would then
        // be stale.
        blender_.reset();
        for (SDL_Texture* t : textures_)
            SDL_DestroyTexture(t);
        // Null when SetUp ended before creating them.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Hints hold for the whole process and would otherwise carry over into the tests that run
        // next.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    /// A byte that is often at one of its ends, where rounding and shortcuts go wrong.
    Uint8 EdgyByte() {
        int pick = random_.Range(0, 4);
        return pick == 0 ? 0 : pick == 1 ? 255 : static_cast<Uint8>(random_.NextUInt());
    }

    SDL_Texture* RandomTexture(int width, int height, int access) {
        std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
        // The colour is any 24 bits; the alpha, in the top byte of ARGB8888, is the edgy one, so
        // fully clear and fully opaque pixels are common.
        for (std::uint32_t& p : pixels)
            p = (random_.NextUInt() & 0xFFFFFF) | static_cast<std::uint32_t>(EdgyByte()) << 24;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
        textures_.push_back(texture);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        return texture;
    }

    /// The window's pixels, every byte (padding too), after whatever was drawn.
    std::vector<std::uint8_t> Window() {
        // SDL queues its drawing: without the flush the last copy might not be in the pixels yet.
        SDL_RenderFlush(renderer_);
        const auto* bytes = static_cast<const std::uint8_t*>(surface_->pixels);
        // The length is pitch times height, so any padding at the end of a row is included. A row
        // has at least 96 * 4 = 384 bytes.
        return {bytes, bytes + static_cast<size_t>(surface_->pitch) * surface_->h};
    }
    void SetWindow(const std::vector<std::uint8_t>& bytes) {
        // Whatever is still queued has to be drawn before the pixels are replaced, or it would
        // land on top of the new background. The bytes must be no more than the surface holds;
        // callers size them by its pitch and height.
        SDL_RenderFlush(renderer_);
        std::memcpy(surface_->pixels, bytes.data(), bytes.size());
    }

    void SdlCopy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color tint, SDL_BlendMode blend,
                 const SDL_Rect& clip) {
        // Clip, tint and blend mode are state that SDL applies to later copies, so they are set
        // before the copy.
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
    }

    // A fixed seed gives the same rounds in every run, so the round number in a failure message is
    // enough to find the case again.
    Random random_{20261224};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlBlender> blender_;
    std::vector<SDL_Texture*> textures_;
};

TEST_F(SdlBlenderTest, CopiesComeOutAsSdlDrawsThemByteForByte) {
    std::vector<std::uint8_t> background(static_cast<size_t>(surface_->pitch) * surface_->h);
    const SDL_Color untinted{255, 255, 255, 255};
    const struct {
        const char* kind;
        bool tinted;
        SDL_BlendMode blend;
    } kinds[] = {{"tinted", true, SDL_BLENDMODE_BLEND},
                 {"plain alpha", false, SDL_BLENDMODE_BLEND},
                 {"opaque", false, SDL_BLENDMODE_NONE}};
    SdlBlender::Kind kind{};
    // Asks whether the blender takes an untinted blended copy, one of the three kinds below. If
    // not, the whole test is skipped, its tinted rounds included.
    if (!SdlBlender::KindOf(untinted, SDL_BLENDMODE_BLEND, kind)) GTEST_SKIP() << "only tinted copies here";
    for (int round = 0; round < 600; ++round) {
        // The kinds take turns, 200 rounds of each.
        const auto& k = kinds[round % 3];
        int w = random_.Range(1, 40), h = random_.Range(1, 30);
        SDL_Texture* texture = RandomTexture(w, h, SDL_TEXTUREACCESS_STREAMING);
        // Fractions the renderer cuts off; a size a fraction over the texture's is still its own.
        SDL_FRect rect{random_.Range(-45.0f, kWidth + 5.0f), random_.Range(-35.0f, kHeight + 5.0f),
                       w + random_.Range(0.0f, 0.99f), h + random_.Range(0.0f, 0.99f)};
        SDL_Color tint = k.tinted ? SDL_Color{EdgyByte(), EdgyByte(), EdgyByte(), EdgyByte()} : untinted;
        // Four times 255 would be an untinted copy, which is another kind; an alpha of 254 keeps
        // it a tinted one.
        if (k.tinted && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) tint.a = 254;
        // The clip may begin left of or above the window, reach past its far edges, have no area
        // or miss the copy altogether. The blender has to agree with SDL in these cases too.
        SDL_Rect clip{random_.Range(-10, kWidth), random_.Range(-10, kHeight), random_.Range(0, kWidth + 20),
                      random_.Range(0, kHeight + 20)};
        for (std::uint8_t& b : background)
            b = static_cast<std::uint8_t>(random_.NextUInt());

        SetWindow(background);
        SdlCopy(texture, rect, tint, k.blend, clip);
        std::vector<std::uint8_t> bySdl = Window();
        // The blender must start from the same pixels as SDL did, not from SDL's result.
        SetWindow(background);
        SDL_RenderSetClipRect(renderer_, &clip);
        // False would mean that the blender left the copy to SDL, and there would be nothing of
        // its own to compare.
        ASSERT_TRUE(blender_->Copy(texture, rect, tint, k.blend, clip))
            << "round " << round << ", " << k.kind;
        std::vector<std::uint8_t> byUs = Window();

        ASSERT_EQ(bySdl.size(), byUs.size());
        // Compared byte by byte so that a failure names the place: with a pitch of 384, byte 1000
        // is byte 232 of row 2. The values go through int because a uint8_t would be printed as a
        // character.
        for (size_t i = 0; i < bySdl.size(); ++i)
            ASSERT_EQ(int{bySdl[i]}, int{byUs[i]})
                << "round " << round << ", " << k.kind << ": byte " << i % surface_->pitch << " of row "
                << i / surface_->pitch << ", a " << w << "x" << h << " copy at " << rect.x << "," << rect.y
                << " tinted " << int{tint.r} << "," << int{tint.g} << "," << int{tint.b} << ","
                << int{tint.a};
    }
}

TEST_F(SdlBlenderTest, TexturedTrianglesComeOutAsSdlDrawsThemByteForByte) {
    std::vector<std::uint8_t> background(static_cast<size_t>(surface_->pitch) * surface_->h);
    auto color = [&](bool tinted) {
        return tinted ? SDL_Color{EdgyByte(), EdgyByte(), EdgyByte(), EdgyByte()}
                      : SDL_Color{255, 255, 255, 255};
    };
    for (int round = 0; round < 300; ++round) {
        SDL_Texture* texture =
            RandomTexture(random_.Range(1, 40), random_.Range(1, 30), SDL_TEXTUREACCESS_STREAMING);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        const char* shape = "";
        // Every third round is untinted. As the shapes alternate, six rounds in a row cover both
        // shapes with and without a tint: rounds 0 and 3 are the white ones, a rectangle and then
        // triangles.
        SDL_Color one = color(round % 3 != 0);
        if (round % 2 == 0) {
            // A picture's rectangle as the game lays it out: bottom left, bottom right, top right,
            // top left, in a fan; the renderer does not take it for a rectangle.
            shape = "rectangle";
            float x0 = random_.Range(-30.0f, kWidth - 5.0f), y0 = random_.Range(-30.0f, kHeight - 5.0f);
            // Rows count downwards, so y1 is the bottom edge, and it takes the texture's v of 1.
            float x1 = x0 + random_.Range(1.0f, 70.0f), y1 = y0 + random_.Range(1.0f, 50.0f);
            vertices = {{{x0, y1}, one, {0, 1}},
                        {{x1, y1}, one, {1, 1}},
                        {{x1, y0}, one, {1, 0}},
                        {{x0, y0}, one, {0, 0}}};
            // The two triangles share the diagonal from vertex 0 to vertex 2. A pixel there that
            // is blended twice, or left out, changes its bytes.
            indices = {0, 1, 2, 0, 2, 3};
        } else {
            shape = "triangles";
            // In a blended round each corner has a colour of its own, so the tint has to be
            // interpolated across the triangle; otherwise one colour serves all six corners.
            bool blended = random_.Range(0, 2) == 0;
            // Two triangles with random corners: they may overlap, be very thin, turn either way
            // or lie partly outside the window.
            for (int k = 0; k < 6; ++k)
                vertices.push_back(
                    {{random_.Range(-20.0f, kWidth + 20.0f), random_.Range(-20.0f, kHeight + 20.0f)},
                     blended ? color(true) : one,
                     {random_.Value(), random_.Value()}});
            indices = {0, 1, 2, 3, 4, 5};
        }
        SDL_Rect clip{random_.Range(-10, kWidth), random_.Range(-10, kHeight), random_.Range(0, kWidth + 20),
                      random_.Range(0, kHeight + 20)};
        for (std::uint8_t& b : background)
            b = static_cast<std::uint8_t>(random_.NextUInt());
        int count = static_cast<int>(vertices.size()), indexCount = static_cast<int>(indices.size());

        SetWindow(background);
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(renderer_, texture, vertices.data(), count, indices.data(), indexCount);
        std::vector<std::uint8_t> bySdl = Window();
        SetWindow(background);
        // The clip is passed along explicitly, the same one that SDL was given above.
        ASSERT_TRUE(blender_->Geometry(texture, vertices.data(), count, indices.data(), indexCount, clip))
            << "round " << round << ", " << shape;
        std::vector<std::uint8_t> byUs = Window();

        for (size_t i = 0; i < bySdl.size(); ++i)
            ASSERT_EQ(int{bySdl[i]}, int{byUs[i]})
                << "round " << round << ", " << shape << ": byte " << i % surface_->pitch << " of row "
                << i / surface_->pitch;
    }
}

TEST_F(SdlBlenderTest, WhatSdlDrawsWithOtherBytesIsLeftToIt) {
    SDL_Texture* streaming = RandomTexture(8, 8, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* still = RandomTexture(8, 8, SDL_TEXTUREACCESS_STATIC);
    // The clip is the whole window and the copies lie well inside it, so a refusal cannot come
    // from the clipping.
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    const SDL_Color tint{200, 100, 50, 128};
    // The tinted, blended 8 by 8 copy of a streaming texture is the kind the blender takes; the
    // cases depart from it in size, tint, blend mode or texture. A width of 9 is stretched, and a
    // height of 7.9 is cut to 7, whereas 8.9 would still count as 8.
    struct Case {
        const char* what;
        SDL_Texture* texture;
        SDL_FRect rect;
        SDL_Color tint;
        SDL_BlendMode blend;
    } cases[] = {
        {"stretched", streaming, {4, 4, 9, 8}, tint, SDL_BLENDMODE_BLEND},
        {"squeezed", streaming, {4, 4, 8, 7.9f}, tint, SDL_BLENDMODE_BLEND},
        {"tinted, not blended", streaming, {4, 4, 8, 8}, tint, SDL_BLENDMODE_NONE},
        {"untinted, added", streaming, {4, 4, 8, 8}, {255, 255, 255, 255}, SDL_BLENDMODE_ADD},
        {"added", streaming, {4, 4, 8, 8}, tint, SDL_BLENDMODE_ADD},
        {"pixels out of reach", still, {4, 4, 8, 8}, tint, SDL_BLENDMODE_BLEND},
    };
    std::vector<std::uint8_t> before = Window();
    for (const Case& c : cases)
        EXPECT_FALSE(blender_->Copy(c.texture, c.rect, c.tint, c.blend, clip)) << c.what;
    // A refusal must leave the pixels alone: the caller then has SDL draw the copy, and anything
    // already drawn would be blended a second time.
    EXPECT_EQ(Window(), before) << "nothing drawn";
    // A rectangle laid out from its top left corner round, which SDL copies as a rectangle.
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex square[] = {{{4, 4}, white, {0, 0}},
                                 {{12, 4}, white, {1, 0}},
                                 {{12, 12}, white, {1, 1}},
                                 {{4, 12}, white, {0, 1}}};
    // The second list is a single triangle, which cannot be taken for a rectangle, so the static
    // texture is what has to cause that refusal.
    const int fan[] = {0, 1, 2, 0, 2, 3}, unindexed[] = {0, 1, 2};
    EXPECT_FALSE(blender_->Geometry(streaming, square, 4, fan, 6, clip)) << "a rectangle SDL copies";
    EXPECT_FALSE(blender_->Geometry(streaming, square, 4, nullptr, 0, clip)) << "no indices";
    EXPECT_FALSE(blender_->Geometry(still, square, 4, unindexed, 3, clip)) << "pixels out of reach";
    // The copy below is of the kind the blender otherwise takes, so only the switch can make it
    // refuse.
    blender_->Enable(false);
    EXPECT_FALSE(blender_->Copy(streaming, {4, 4, 8, 8}, tint, SDL_BLENDMODE_BLEND, clip)) << "turned off";
}

} // namespace
} // namespace engine
