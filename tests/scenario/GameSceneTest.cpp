/*
 * Loads the game scene into a headless world by level number and checks what the scene has built
 * after some frames. The fixture registers the scenes, and each test opens a level through the
 * store, steps the world, then reads the result from class-wide state such as LevelData, GameEvent
 * and the scene's singletons. Because that state outlives a world, LevelData is reset before and
 * after each test. One test feeds in a broken level to follow the way out to the map.
 */
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "rules/fire.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        LevelData::Reset();
        RegisterScenes(world);
    }
    ~GameSceneTest() override { LevelData::Reset(); }

    // The level number travels through the store under "OpenLevel", so it must be written before
    // the scene loads. Callers still have to run frames before play begins.
    void Open(int level) {
        world.store().SetInt("OpenLevel", level);
        world.store().Save();
        world.LoadSceneNow("game");
    }

    // Declared before the world, so it is built first and destroyed last and can catch messages
    // from the world's whole life.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(GameSceneTest, LevelOneReachesPlayingWithEveryBubbleInItsCell) {
    Open(1);
    world.RunFrames(600);
    ASSERT_EQ(GameEvent::Status(), GameState::Playing) << LevelData::lastError();
    EXPECT_TRUE(log.Has("GameState: Playing"));
    creatorBall* builder = creatorBall::Instance();
    ASSERT_NE(builder, nullptr);
    int placed = 0;
    for (int r = 0; r < LevelData::maxRows; ++r)
        for (int c = 0; c < LevelData::maxCols; ++c) {
            // The map is one flat array with 11 entries to a row: row 2, column 3 is entry 3 + 11
            // * 2 = 25. A zero entry holds no bubble, so its cell is not checked.
            if (LevelData::map[static_cast<size_t>(c + 11 * r)] == 0) continue;
            Square* cell = builder->GetSquare(r, c);
            ASSERT_NE(cell, nullptr);
            Ball* bubble = cell->Busy();
            ASSERT_NE(bubble, nullptr) << "cell " << r << "," << c;
            EXPECT_NEAR(bubble->transform().position().x, cell->transform().position().x, 1e-4f);
            EXPECT_NEAR(bubble->transform().position().y, cell->transform().position().y, 1e-4f);
            ++placed;
        }
    // Without this, a map of zeros would pass with nothing compared.
    EXPECT_GT(placed, 0);
}

// The fire bubble's look trails a flame in flight: a launcher bubble given the fire keeps the
// trail, a fire bubble resting on the board has none.
TEST_F(GameSceneTest, OnlyAFireBubbleInTheLauncherTrailsAFlame) {
    Open(8);
    ASSERT_TRUE(world.RunUntil(
        [] {
            mainscript* controller = mainscript::Instance();
            return GameEvent::Playing() && controller && controller->lauchingBall &&
                   controller->lauchingBall->newBall;
        },
        900));
    // Gives the first "Trail" child among the ball's visuals, skipping empty entries, or null when
    // none has one.
    auto trailOf = [](Ball& ball) -> engine::Transform* {
        for (const auto& visual : ball.prefabList)
            if (visual)
                if (engine::Transform* trail = visual->transform().Find("Trail")) return trail;
        return nullptr;
    };
    int boardFire = 0;
    for (engine::Transform* child : world.Find("-Ball")->transform().children())
        if (Ball* ball = child->gameObject().GetComponent<Ball>();
            ball && ball->PowerUp() == Powerups::FIRE) {
            ++boardFire;
            EXPECT_EQ(trailOf(*ball), nullptr) << "no trail on the board";
        }
    ASSERT_GT(boardFire, 0) << "level 8 holds a fire bubble";
    mainscript::Instance()->SetPower(Powerups::FIRE);
    world.RunFrames(2);
    engine::Transform* trail = trailOf(*mainscript::Instance()->lauchingBall);
    ASSERT_NE(trail, nullptr);
    EXPECT_NE(trail->gameObject().GetComponent<fire>(), nullptr);
}

TEST_F(GameSceneTest, BrokenLevelLeavesForTheMap) {
    // Must be added before Open, which loads the level by this number; its LIMIT is a word, not a
    // number.
    world.assets().AddText("Levels/99", "MODE 2\nSIZE 11/1\nLIMIT zero\n");
    Open(99);
    world.RunFrames(3);
    EXPECT_FALSE(LevelData::lastError().empty());
    EXPECT_EQ(world.ActiveSceneName(), "map");
    EXPECT_EQ(GameEvent::Status(), GameState::Map);
    EXPECT_EQ(creatorBall::Instance(), nullptr);
}

} // namespace
