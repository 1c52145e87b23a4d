// The colour-blind mode as a player meets it: the settings switch turns it on and off through the
// pointer, and in a rendered frame of a real level every bubble colour carries a mark that differs
// from every other colour's.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/OffscreenWindow.h"
#include "app/Runner.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/ColourSymbol.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 360, kHeight = 640;

// Gives each test a data folder of its own, named with the process id so that test processes
// running side by side do not share a profile, and removes it afterwards.
struct ColourSymbolTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("bubblecub-symbols-" + std::to_string(::getpid()));

    void SetUp() override { UseOffscreenSoftwareWindow(); }
    void TearDown() override { fs::remove_all(dir); }

    RunOptions Options() const {
        RunOptions o;
        o.mute = true;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = (dir / "data").string();
        return o;
    }
    // Writes the setting straight into the profile file. It is called before the Runner is built,
    // so the value is already stored when the game starts; the folder may not exist yet, hence the
    // create call.
    void SetMode(bool on) const {
        fs::create_directories(dir / "data");
        engine::SettingsStore store(dir / "data" / "settings.db");
        store.SetInt(ColourSymbol::kSetting, on ? 1 : 0);
        store.Save();
    }
};

/// The plain bubbles on the board.
std::vector<Ball*> BoardBubbles() {
    std::vector<Ball*> balls;
    for (const auto& square : creatorBall::Instance()->squares) {
        Ball* ball = square ? square->Busy() : nullptr;
        if (ball && ball->itemKind() && ball->itemKind()->itemType == ItemTypes::Simple)
            balls.push_back(ball);
    }
    return balls;
}

/// The lowest board bubble of each marked colour (clear of the HUD over the top rows): its screen
/// centre, from the top-left as in the picture.
std::map<ItemColor, engine::Vector2> OneBubblePerColour(engine::World& world) {
    std::map<ItemColor, engine::Vector2> found;
    for (Ball* ball : BoardBubbles()) {
        ItemColor colour = ball->itemKind()->color;
        if (!ColourSymbol::SpriteFor(world, colour)) continue;
        engine::Vector3 p = world.mainCamera()->WorldToScreenPoint(ball->transform().position());
        // Screen y grows upwards while picture rows count down from the top, so at a height of 640
        // a screen y of 240 becomes row 400.
        engine::Vector2 centre{p.x, kHeight - p.y};
        // emplace leaves an existing entry alone and reports that through added; the entry is then
        // replaced only if this bubble has the larger y, meaning it is lower in the picture.
        auto [it, added] = found.emplace(colour, centre);
        if (!added && centre.y > it->second.y) it->second = centre;
    }
    return found;
}

/// The nearly white pixels around a point: where a mark is drawn.
std::vector<bool> WhiteMask(SDL_Surface* shot, engine::Vector2 centre) {
    // A reach of 9 gives a 19x19 window, 361 entries in a fixed order, so masks of different
    // bubbles can be compared index by index. The centre must lie at least 9 pixels inside the
    // picture, as the reads are not bounds-checked.
    constexpr int kReach = 9;
    std::vector<bool> mask;
    for (int dy = -kReach; dy <= kReach; ++dy)
        for (int dx = -kReach; dx <= kReach; ++dx) {
            int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            const auto* px = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            mask.push_back(px[0] > 215 && px[1] > 215 && px[2] > 215);
        }
    return mask;
}

// The share of pixels white in either mask that are not white in both. With 40 and 30 white pixels
// and 20 in common, 30 of 50 differ, giving 0.6. Two blank masks give 0, which counts as alike.
// Both masks must have the same length.
double Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int differ = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += a[i] != b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0 : static_cast<double>(differ) / either;
}

int Count(const std::vector<bool>& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), true));
}

} // namespace

TEST_F(ColourSymbolTest, EachColoursMarkDiffersFromEveryOtherInARenderedFrameAndGoesWithTheSetting) {
    // Keyed by mode, then by colour. The marks are judged after the loop because that needs the
    // pictures from both runs.
    std::map<bool, std::map<ItemColor, std::vector<bool>>> masks;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "mode on" : "mode off");
        SetMode(on);
        RunOptions o = Options();
        o.level = 9; // four colours or more
        o.screenshot = (dir / "shot.png").string();
        Runner runner(o);
        if (runner.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
        engine::World& world = *runner.world();
        for (int i = 0; i < 400; ++i)
            world.Frame(1 / 60.0f);
        // Positions have to be taken while the world is still running; the picture they are
        // applied to is loaded after EndWindowed.
        std::map<ItemColor, engine::Vector2> bubbles = OneBubblePerColour(world);
        ASSERT_GE(bubbles.size(), 4u);
        for (Ball* ball : BoardBubbles()) {
            // The mark object is expected in both modes; what the setting changes is whether its
            // renderer is enabled.
            engine::Transform* mark = ball->transform().Find("ColourSymbol");
            ASSERT_NE(mark, nullptr);
            auto* picture = mark->gameObject().GetComponent<engine::SpriteRenderer>();
            if (!ColourSymbol::SpriteFor(world, ball->itemKind()->color)) continue; // rocks and the like
            EXPECT_EQ(picture->enabled(), on);
            if (on) {
                EXPECT_EQ(picture->sprite, ColourSymbol::SpriteFor(world, ball->itemKind()->color));
            }
        }
        ASSERT_EQ(runner.EndWindowed(), 0);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(o.screenshot.c_str()),
                                                                        SDL_FreeSurface);
        ASSERT_NE(loaded, nullptr);
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
            SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        ASSERT_EQ(shot->w, kWidth);
        // Both runs use the same screenshot path, so the masks are taken here, before the next run
        // can replace the picture.
        for (const auto& [colour, centre] : bubbles)
            masks[on][colour] = WhiteMask(shot.get(), centre);
    }
    for (const auto& [a, maskA] : masks[true]) {
        // The picture with the mode off is the baseline, since a bubble's own highlight can be
        // nearly white too. With 5 such pixels there, the marked bubble needs more than 35.
        EXPECT_GT(Count(maskA), 3 * Count(masks[false][a]) + 20) << ToString(a) << " shows no mark";
        // Taking just the pairs with a < b compares two colours once and skips a colour against
        // itself, so four colours make six comparisons.
        for (const auto& [b, maskB] : masks[true])
            if (a < b) {
                EXPECT_GT(Difference(maskA, maskB), 0.3)
                    << ToString(a) << " and " << ToString(b) << " look alike";
            }
    }
}

TEST_F(ColourSymbolTest, TheSettingsSwitchTurnsTheModeOnAndOffAndTheProfileKeepsIt) {
    RunOptions o = Options();
    o.scene = "map";
    o.window = "MenuSettings";
    Runner runner(o);
    if (runner.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
    engine::World& world = *runner.world();
    world.RunFrames(240);
    engine::GameObject* button = world.Find("ColourBlindOn");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << "the settings window is open";
    // The button's first child is the face shown while the mode is off, so its active state is the
    // inverse of the setting.
    engine::GameObject& offFace = button->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(offFace.activeSelf()) << "the mode starts off";
    engine::Vector2 point = button->GetComponent<engine::UiRectTransform>()->ScreenRect().center();
    // Two clicks on the same spot: the first turns the mode on from its initial off state, the
    // second turns it off again.
    for (bool expected : {true, false}) {
        world.input().MouseMove(point);
        world.input().MouseDown(point);
        // Frames run between press and release so that the interface handles them as separate
        // steps of a click.
        world.RunFrames(2);
        world.input().MouseUp(point);
        world.RunFrames(2);
        EXPECT_EQ(ColourSymbol::On(world), expected);
        EXPECT_EQ(offFace.activeSelf(), !expected);
        // A newly opened store reads the file itself, so this checks what was saved while the game
        // is still running, not the value it holds in memory.
        EXPECT_EQ(engine::SettingsStore(dir / "data" / "settings.db").GetInt(ColourSymbol::kSetting),
                  expected ? 1 : 0)
            << "saved in the profile at once";
    }
    runner.EndWindowed();
}
