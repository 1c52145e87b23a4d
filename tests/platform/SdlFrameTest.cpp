// What two composed frames differ in: the damage has to hold every pixel whose drawing changed,
// and nothing when the frames draw the same.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/sdl/SdlFrame.h"

namespace engine {
namespace {

// Calls are compared, never executed: any distinct address stands for a texture.
SDL_Texture* const kBubble = reinterpret_cast<SDL_Texture*>(0x10);
SDL_Texture* const kCub = reinterpret_cast<SDL_Texture*>(0x20);
const SDL_Rect kScreen{0, 0, 540, 960};

// With these defaults the bubble spans x 100 to 148 and y 100 to 148, the cub x 120 to 168 and y
// 110 to 158. They share the 28x38 area at (120, 110), the part the case that swaps their order
// must redraw.
struct Scene {
    SDL_FRect bubble{100, 100, 48, 48};
    SDL_FRect cub{120, 110, 48, 48};
    bool cubOnTop = true;
    std::uint64_t cubTexture = 2;
    SDL_Color tint{255, 255, 255, 255};
    float lineEnd = 300;
    bool showPanel = false;
};

// Draws the scene from the back forward. The number given first stays with the same thing wherever
// it lands in the order: the cub is 3 below or above the bubble, so a swap changes only the order
// of the calls.
void Compose(const Scene& s, SdlFrame& frame) {
    frame.Clear();
    frame.Fill(1, kScreen, {0, 0, 540, 960}, {20, 30, 50, 255}, SDL_BLENDMODE_NONE);
    auto cub = [&] { frame.Copy(3, kScreen, kCub, s.cubTexture, false, s.cub, 0, SDL_FLIP_NONE, s.tint); };
    if (!s.cubOnTop) cub();
    frame.Copy(2, kScreen, kBubble, 1, false, s.bubble, 0, SDL_FLIP_NONE, {255, 255, 255, 255});
    if (s.cubOnTop) cub();
    // A triangle whose middle point is at x = lineEnd. Moving it from 300 to 250 changes pixels
    // only between x 250 and 400 and y 400 and 440, which gives the {250, 400, 150, 40} that case
    // must cover.
    frame.BeginGeometry(4, kScreen, nullptr, 0);
    for (SDL_FPoint p : {SDL_FPoint{400, 400}, SDL_FPoint{s.lineEnd, 420}, SDL_FPoint{400, 440}})
        frame.Vertex({p, {255, 255, 255, 255}, {0, 0}});
    frame.EndGeometry();
    // The panel reaches from y 700 to 1000, but its clip keeps only y 800 to 960, so the damage
    // must stop at the clip and not follow the panel's own rectangle.
    if (s.showPanel)
        frame.Fill(5, {0, 800, 540, 160}, {0, 700, 540, 300}, {0, 0, 0, 128}, SDL_BLENDMODE_BLEND);
}

// Tests pixel by pixel because several rectangles may cover the area together while none of them
// holds it alone. SDL_PointInRect leaves out the right and bottom edges, which matches the loops'
// bounds.
bool Covered(const std::vector<SDL_Rect>& damage, const SDL_Rect& area) {
    // Every pixel of `area` inside some damaged rectangle.
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            SDL_Point p{x, y};
            bool in = false;
            for (const SDL_Rect& r : damage)
                in = in || SDL_PointInRect(&p, &r);
            if (!in) return false;
        }
    return true;
}

// A rectangle lies within the limit when cutting it to the limit leaves its size as it was. An
// empty rectangle fails too, since SDL reports no intersection for it; an empty list passes, so
// Covered has to be asked as well.
bool Inside(const std::vector<SDL_Rect>& damage, const SDL_Rect& limit) {
    SDL_Rect both{};
    for (const SDL_Rect& r : damage)
        if (!SDL_IntersectRect(&r, &limit, &both) || both.w != r.w || both.h != r.h) return false;
    return true;
}

// Bounds the damage from both sides: mustCover catches damage that is too small and would leave
// old pixels on screen, within catches damage that redraws needlessly much.
struct DamageCase {
    const char* what;
    std::function<void(Scene&)> change;
    /// Pixels that must be redrawn (the old and the new place of what changed).
    std::vector<SDL_Rect> mustCover;
    /// Where the damage may reach at most.
    SDL_Rect within;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

class SdlFrameDamage : public ::testing::TestWithParam<DamageCase> {};

// Composes one scene twice with the case's change in between, so whatever DamageSince reports can
// come only from that change.
TEST_P(SdlFrameDamage, CoversWhatChangedAndLittleElse) {
    Scene scene;
    SdlFrame before, after;
    Compose(scene, before);
    GetParam().change(scene);
    Compose(scene, after);
    std::vector<SDL_Rect> damage;
    after.DamageSince(before, damage);
    for (const SDL_Rect& area : GetParam().mustCover)
        EXPECT_TRUE(Covered(damage, area))
            << "at " << area.x << "," << area.y << " " << area.w << "x" << area.h;
    EXPECT_TRUE(Inside(damage, GetParam().within)) << "the damage reaches beyond what changed";
}

// The cub sprite's place, grown by a few pixels: what changing it may damage.
const SDL_Rect kAroundCub{114, 104, 60, 60};

// The limits leave 6 pixels around the old and new places: the moving cub spans 120 to 198, so its
// limit starts at 114 and is 48 + 30 + 12 = 90 wide. A move by 0.25 ends at 168.25 and so touches
// one more column, hence the width of 49.
const DamageCase kDamageCases[] = {
    {"a sprite moves",
     [](Scene& s) { s.cub.x += 30; },
     {{120, 110, 48, 48}, {150, 110, 48, 48}},
     {114, 104, 90, 60}},
    {"a sprite moves by a fraction of a pixel",
     [](Scene& s) { s.cub.x += 0.25f; },
     {{120, 110, 49, 48}},
     kAroundCub},
    {"two overlapping sprites swap order",
     [](Scene& s) { s.cubOnTop = false; },
     {{120, 110, 28, 38}},
     {94, 94, 80, 70}},
    {"a sprite shows another texture", [](Scene& s) { s.cubTexture = 3; }, {{120, 110, 48, 48}}, kAroundCub},
    {"a sprite is tinted",
     [](Scene& s) {
         s.tint = {255, 200, 200, 255};
     },
     {{120, 110, 48, 48}},
     kAroundCub},
    {"a sprite fades", [](Scene& s) { s.tint.a = 100; }, {{120, 110, 48, 48}}, kAroundCub},
    {"a sprite disappears", [](Scene& s) { s.tint.a = 0; }, {{120, 110, 48, 48}}, kAroundCub},
    {"a line's point moves", [](Scene& s) { s.lineEnd = 250; }, {{250, 400, 150, 40}}, {244, 394, 162, 52}},
    {"a clipped panel appears",
     [](Scene& s) { s.showPanel = true; },
     {{0, 800, 540, 160}},
     {0, 800, 540, 160}},
};

INSTANTIATE_TEST_SUITE_P(Changes, SdlFrameDamage, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces and apostrophes go: "a sprite moves" becomes "aspritemoves".
                             // Two descriptions that differ only in such characters would clash.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(SdlFrameDamageNone, TheSameFrameComposedAgainDamagesNothing) {
    Scene scene;
    SdlFrame before, after;
    Compose(scene, before);
    Compose(scene, after);
    // Starts with a stale rectangle, so the test also shows that DamageSince empties the list it
    // is given.
    std::vector<SDL_Rect> damage{{1, 2, 3, 4}};
    after.DamageSince(before, damage);
    EXPECT_TRUE(damage.empty());
}

TEST(SdlFrameDamageNone, ManyScatteredChangesMergeIntoFewRectangles) {
    SdlFrame before, after;
    for (SdlFrame* frame : {&before, &after}) {
        frame->Clear();
        for (int i = 0; i < 60; ++i) {
            // Only the second frame is shifted, by 3 pixels to the right, so each of the 60 copies
            // changes.
            float shift = frame == &after ? 3.0f : 0.0f;
            frame->Copy(
                10 + i, kScreen, kBubble, 1, false,
                {static_cast<float>((i * 97) % 500) + shift, static_cast<float>((i * 53) % 900), 20, 20}, 0,
                SDL_FLIP_NONE, {255, 255, 255, 255});
        }
    }
    std::vector<SDL_Rect> damage;
    after.DamageSince(before, damage);
    EXPECT_LE(damage.size(), 8u);
    // Each 20 pixel copy and its place 3 pixels further right span 23 pixels. Merging may add area
    // in between but may not lose any of these.
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(Covered(damage, {(i * 97) % 500, (i * 53) % 900, 23, 20})) << i;
}

// A copy changes no pixel its texture leaves fully transparent: a turning sparkle ring damages
// its sparkles, not the whole square its turned copy needs.
TEST(SdlFrameDamagePainted, AChangeDamagesOnlyWhatTheTexturesPaintWhereverTheyAreFlipped) {
    // The painted rectangle is in fractions of the texture: 0.25 of 48 pixels is 12, so the middle
    // half lands at (132, 122) with size 24x24. The limits leave a margin of a few pixels around
    // it.
    struct Case {
        SDL_RendererFlip flip;
        SDL_FRect painted;
        SDL_Rect mustCover;
        SDL_Rect within;
    };
    const Case cases[] = {
        {SDL_FLIP_NONE, {0.25f, 0.25f, 0.5f, 0.5f}, {132, 122, 24, 24}, {128, 118, 32, 32}},
        // The left half of the texture, mirrored, paints the right half of the place.
        {SDL_FLIP_HORIZONTAL, {0, 0, 0.5f, 1}, {144, 110, 24, 48}, {142, 108, 28, 52}},
    };
    for (const Case& c : cases) {
        SdlFrame before, after;
        for (SdlFrame* frame : {&before, &after}) {
            frame->Fill(1, kScreen, {0, 0, 540, 960}, {20, 30, 50, 255}, SDL_BLENDMODE_NONE);
            // Both frames pass the same texture pointer and differ only in the number after it, 2
            // or 3. That number alone must count as a change.
            frame->Copy(2, kScreen, kCub, frame == &before ? 2 : 3, false, {120, 110, 48, 48}, 0, c.flip,
                        {255, 255, 255, 255}, c.painted);
        }
        std::vector<SDL_Rect> damage;
        after.DamageSince(before, damage);
        EXPECT_TRUE(Covered(damage, c.mustCover)) << "flip " << c.flip;
        EXPECT_TRUE(Inside(damage, c.within)) << "flip " << c.flip;
    }
}

// FirstVisibleIn gives the index of the first call that still has to be drawn for an area. Here
// the fill is 0, the full picture 1, the faded copy 2 and the copy with transparent pixels 3.
TEST(SdlFrameCover, AnOpaqueCopyHidesWhatIsBelowIt) {
    SdlFrame frame;
    frame.Fill(1, kScreen, {0, 0, 540, 960}, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
    frame.Copy(2, kScreen, kBubble, 1, true, {0, 0, 540, 960}, 0, SDL_FLIP_NONE, {255, 255, 255, 255});
    frame.Copy(3, kScreen, kCub, 2, true, {100, 100, 50, 50}, 0, SDL_FLIP_NONE, {255, 255, 255, 200});
    frame.Copy(4, kScreen, kCub, 2, false, {300, 300, 50, 50}, 0, SDL_FLIP_NONE, {255, 255, 255, 255});
    EXPECT_EQ(frame.FirstVisibleIn({10, 10, 30, 30}), 1u) << "the opaque picture hides the fill";
    // The copy's texture is opaque, but its tint has alpha 200, so the picture below shines
    // through. Answering 2 here would lose that picture.
    EXPECT_EQ(frame.FirstVisibleIn({110, 110, 10, 10}), 1u) << "a faded copy hides nothing";
    EXPECT_EQ(frame.FirstVisibleIn({310, 310, 10, 10}), 1u) << "a copy with transparent pixels hides nothing";
    // The area starts at x = -5, so the full picture does not cover all of it and drawing has to
    // start with the fill.
    EXPECT_EQ(frame.FirstVisibleIn({-5, 10, 10, 10}), 0u) << "an area beyond the picture";
}

} // namespace
} // namespace engine
