// The map as a player meets it: the real map and game scenes, driven by the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapTwinkle.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "ui/MenuManager.h"

namespace {

// These tests use the registered scenes and steer them with pointer input in screen pixels.
// LevelData is static, so the destructor resets it for whatever test runs next.
class MapSceneTest : public ::testing::Test {
protected:
    MapSceneTest() { RegisterScenes(world); }
    ~MapSceneTest() override { LevelData::Reset(); }

    void OpenMap() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
        // A failed ASSERT inside a helper leaves only the helper, and the calling test goes on.
        ASSERT_NE(LevelsMap::Instance(), nullptr);
    }
    engine::Camera& Camera() { return *world.mainCamera(); }
    engine::Vector2 OnScreen(int level) {
        MapLevel* marker = LevelsMap::Instance()->GetLevel(level);
        return Camera().WorldToScreenPoint(marker->transform().position()).xy();
    }
    // The frame between press and release lets the game see the press first. The three frames
    // after it give the tapped object time to react.
    void Tap(engine::Vector2 at) {
        world.input().MouseDown(at);
        world.Frame();
        world.input().MouseUp(at);
        world.RunFrames(3);
    }
    /// A finger-long drag from `from` to `to`, released at the end.
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        world.input().MouseDown(from);
        world.Frame();
        // The way is split into four moves with a frame after each one, so the camera sees a drag
        // in progress. From 800 to 400 the finger goes 100 pixels a frame.
        for (int step = 1; step <= 4; ++step) {
            world.input().MouseMove(from + (to - from) * (static_cast<float>(step) / 4));
            world.Frame();
        }
        world.input().MouseUp(to);
        // One second after the release lets the fling run on, so a caller measures drag and fling
        // together.
        world.RunFrames(60);
    }
    bool Shown(const MenuManager::Window& window) { return window && window->activeSelf(); }

    // Members are destroyed in reverse order, so the log capture declared before the world is
    // still there while the world goes down.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(MapSceneTest, ASwipeMovesTheMapButNotWhileTheLevelStartWindowCoversIt) {
    // The run without the window proves that this same swipe does move the map. Without it, a
    // swipe that reached nothing would pass the second run too.
    for (bool windowOpen : {false, true}) {
        SCOPED_TRACE(windowOpen);
        OpenMap();
        if (windowOpen) {
            Tap(OnScreen(1));
            ASSERT_TRUE(Shown(MenuManager::Instance()->MenuPlay)) << "the tap opened the level-start window";
        }
        // The position is read after the tap, so that a camera movement caused by opening the
        // window would not count as part of the swipe.
        const float before = Camera().transform().position().y;
        // Finger from the top of the screen to its middle: the map follows it, the view goes up.
        Swipe({270, 800}, {270, 400});
        const float moved = Camera().transform().position().y - before;
        if (windowOpen)
            EXPECT_FLOAT_EQ(moved, 0) << "no drag and no fling under the window";
        else
            EXPECT_GT(moved, 1.0f);
    }
}

TEST_F(MapSceneTest, ClosingTheLevelStartWindowGivesTheMapBack) {
    OpenMap();
    Tap(OnScreen(1));
    MenuManager& menus = *MenuManager::Instance();
    ASSERT_TRUE(Shown(menus.MenuPlay));
    engine::Transform* close = menus.MenuPlay->transform().Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    // The button is part of the UI, so its centre comes from its screen rectangle and needs no
    // camera conversion, unlike a marker.
    Tap(close->gameObject().GetComponent<engine::UiRectTransform>()->ScreenRect().center());
    world.RunFrames(10);
    EXPECT_FALSE(Shown(menus.MenuPlay));
    const float before = Camera().transform().position().y;
    // It is the same swipe as in the test above, so the map must now move as it did before the
    // window opened.
    Swipe({270, 800}, {270, 400});
    EXPECT_GT(Camera().transform().position().y - before, 1.0f);
}

TEST_F(MapSceneTest, WinningTheLastLevelOfTheMapOpensTheCongratulations) {
    OpenMap();
    // The number is taken from the map, so the test keeps working when levels are added.
    const int last = static_cast<int>(LevelsMap::Instance()->GetMapLevels().size());
    struct Case {
        int won, level;
        bool congratulated;
    };
    // The second case wins a level that isn't the last, and the third has the last level but no
    // win. The window needs both.
    for (const Case& c : {Case{1, last, true}, Case{1, last - 1, false}, Case{0, last, false}}) {
        SCOPED_TRACE(std::to_string(c.won) + " " + std::to_string(c.level));
        // What the win sequence leaves in the store before the map comes back.
        world.store().SetInt("Won", c.won);
        world.store().SetInt("OpenLevel", c.level);
        OpenMap();
        EXPECT_EQ(Shown(MenuManager::Instance()->CongratulationsMenu), c.congratulated);
        // The flag must be cleared in the cases without the window as well, or a later visit to
        // the map could act on an old win.
        EXPECT_EQ(world.store().GetInt("Won"), 0) << "the flag is used up";
    }
}

TEST_F(MapSceneTest, EveryGlintFlashesOnceAPeriodAndRestsInBetween) {
    // Glints rest unseen between flashes without reading the clock: none may sleep through one.
    OpenMap();
    // The pointers lead into the lists held by the components, so the map must not be loaded again
    // before the last check has used them.
    std::vector<const MapTwinkle::Glint*> glints;
    for (MapTwinkle* twinkle : world.FindObjectsOfType<MapTwinkle>())
        for (const MapTwinkle::Glint& glint : twinkle->glints())
            glints.push_back(&glint);
    ASSERT_GT(glints.size(), 100u);
    struct Seen {
        int flashes = 0;
        float largest = 0;
        bool lit = false;
        int litSince = 0;
        /// Frames lit of the flashes seen from start to end, shortest and longest.
        int shortest = 1 << 30, longest = 0;
    };
    std::vector<Seen> seen(glints.size());
    const int frames = 60 * 20;
    for (int frame = 0; frame < frames; ++frame) {
        world.Frame(1.0f / 60.0f);
        for (size_t i = 0; i < glints.size(); ++i) {
            Seen& g = seen[i];
            float scale = glints[i]->object->transform().localScale().x;
            // A flash begins on the frame where the scale leaves zero. The frame number is kept to
            // measure how long the flash lasts.
            if (scale > 0 && !g.lit) {
                ++g.flashes;
                g.litSince = frame;
            }
            // The watch may begin in the middle of a flash, so the first one is counted but not
            // measured. A flash still lit at the end is not measured either, because its last
            // frame is not seen.
            if (scale == 0 && g.lit && g.flashes > 1) {
                g.shortest = std::min(g.shortest, frame - g.litSince);
                g.longest = std::max(g.longest, frame - g.litSince);
            }
            g.lit = scale > 0;
            g.largest = std::max(g.largest, scale);
        }
    }
    for (size_t i = 0; i < glints.size(); ++i) {
        const MapTwinkle::Glint& g = *glints[i];
        // The frames make 20 seconds. A period of 3 seconds gives 6.67 periods, so between 6 and 8
        // flashes are accepted, depending on where in its period the glint starts.
        float periods = static_cast<float>(frames) / 60.0f / g.period;
        EXPECT_GE(seen[i].flashes, static_cast<int>(periods)) << "glint " << i << " of period " << g.period;
        EXPECT_LE(seen[i].flashes, static_cast<int>(std::ceil(periods)) + 1) << "glint " << i;
        // The scale is seen only once a frame and the exact peak can fall between two frames,
        // hence 95 percent of the size.
        EXPECT_GT(seen[i].largest, 0.95f * g.size) << "glint " << i << " swells to its size";
        // The flash time is turned into frames: 0.5 seconds gives 30, and 29 to 31 are accepted,
        // since a flash need not start exactly on a frame.
        int lit = static_cast<int>(std::lround(g.flash * 60));
        EXPECT_GE(seen[i].shortest, lit - 1) << "glint " << i << " shows each flash whole";
        EXPECT_LE(seen[i].longest, lit + 1) << "glint " << i;
    }
}

TEST(MapProgress, LevelsLockAndCompleteWithoutAMapInEveryNewWorld) {
    // The second round repeats the run in a new world. It would fail at once if the progress code
    // still held on to the first world's store, where level 1 is complete.
    for (int stars : {2, 3}) {
        SCOPED_TRACE(stars);
        LevelData::Reset();
        // Each world is a run of the game that goes straight into a level.
        auto world = std::make_unique<engine::World>();
        RegisterScenes(*world);
        world->store().SetInt("OpenLevel", 1);
        world->LoadSceneNow("game");
        world->RunFrames(2);
        // With no map loaded, the static calls below have no instance to lean on and must reach
        // the store by themselves.
        ASSERT_EQ(LevelsMap::Instance(), nullptr);
        EXPECT_TRUE(LevelsMap::IsLevelLocked(2));
        LevelsMap::CompleteLevel(1, stars);
        EXPECT_EQ(world->store().GetInt(SettingsStoreMapProgressManager::GetLevelKey(1)), stars)
            << "written to this world's store";
        EXPECT_FALSE(LevelsMap::IsLevelLocked(2));
        // Completing level 1 opens just the next level and not the one after it.
        EXPECT_TRUE(LevelsMap::IsLevelLocked(3));
    }
    LevelData::Reset();
}

} // namespace
