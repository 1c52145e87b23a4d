/*
 * Loads the real map scene over a settings store and checks how stored stars decide which levels
 * are open, what the markers show and where the character stands. Stars are written first and
 * Open() follows, as the map reads them while it loads. Completing, tapping and walking then go
 * through LevelsMap's static functions, with results read from the markers, the store, the log and
 * the events. Those events are static and outlive a test, so the fixture takes its handlers off
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapLevelNumber.h"
#include "progress/SettingsStoreMapProgressManager.h"

namespace {

// The real map scene over a store prepared by each test.
class LevelsMapTest : public ::testing::Test {
protected:
    LevelsMapTest() { RegisterScenes(world); }
    // The handlers capture this fixture. Left on the static events they would be called by later
    // tests after the fixture is gone.
    ~LevelsMapTest() override {
        LevelsMap::LevelSelected.Remove(selectedId_);
        LevelsMap::LevelReached.Remove(reachedId_);
    }

    // Writes to the store behind the map's back; a map that is already open shows the change after
    // it is loaded again.
    void Stars(int level, int stars) {
        world.store().SetInt(SettingsStoreMapProgressManager::GetLevelKey(level), stars);
    }
    int StoredStars(int level) {
        return world.store().GetInt(SettingsStoreMapProgressManager::GetLevelKey(level));
    }

    LevelsMap& Open() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
        LevelsMap* map = LevelsMap::Instance();
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // Looks the marker up in the current map on every call, so after a reload it gives the new
    // map's marker.
    MapLevel& Marker(int number) {
        MapLevel* level = LevelsMap::Instance()->GetLevel(number);
        EXPECT_NE(level, nullptr) << number;
        return *level;
    }
    // Call it after Open(), so that events raised while loading aren't counted, and once per test:
    // a second call would overwrite the ids the destructor needs.
    void CountEvents() {
        selectedId_ = LevelsMap::LevelSelected.Add([this](LevelsMap*, const LevelReachedEventArgs& args) {
            ++selected;
            lastSelected = args.Number();
        });
        reachedId_ = LevelsMap::LevelReached.Add([this](LevelsMap*, const LevelReachedEventArgs& args) {
            ++reached;
            lastReached = args.Number();
        });
    }
    engine::Vector2 CharacterAt() {
        return LevelsMap::Instance()->WaypointsMover->transform().position().xy();
    }
    engine::Vector2 PivotOf(int number) { return Marker(number).PathPivot->transform().position().xy(); }

    // Declared before the world, so it is there to catch messages from the world's construction
    // through to its destruction.
    engine::LogCapture log;
    engine::World world;
    int selected = 0, reached = 0, lastSelected = 0, lastReached = 0;

private:
    int selectedId_ = 0, reachedId_ = 0;
};

TEST_F(LevelsMapTest, AnEmptyStoreOpensOnlyTheFirstLevelWithTheCharacterOnIt) {
    LevelsMap& map = Open();
    size_t shipped = 0;
    // Counts the level files from 1 up to the first missing number, so the expected marker count
    // follows the shipped assets.
    while (world.assets().Resolve("Levels/" + std::to_string(shipped + 1), ".txt"))
        ++shipped;
    ASSERT_GE(shipped, 10u);
    ASSERT_EQ(map.GetMapLevels().size(), shipped) << "a marker for every shipped level";
    for (const auto& level : map.GetMapLevels()) {
        // Level 1 has no predecessor and is open from the start; the others wait for stars on the
        // level before them.
        EXPECT_EQ(level->IsLocked, level->Number != 1) << level->Number;
        EXPECT_EQ(level->StarsCount, 0);
        EXPECT_EQ(level->Lock->activeSelf(), level->Number != 1);
        EXPECT_TRUE(level->SolidStars0->activeSelf());
    }
    ASSERT_TRUE(map.CharacterLevel);
    EXPECT_EQ(map.CharacterLevel->Number, 1);
    EXPECT_EQ(CharacterAt(), PivotOf(1));
}

TEST_F(LevelsMapTest, ALevelOpensByItsPredecessorOnlyAndTheCharacterStandsOnTheHighest) {
    // Stars on level 5 open level 6 although levels 2 to 4 have none, so the open levels need not
    // be consecutive.
    Stars(5, 1);
    LevelsMap& map = Open();
    EXPECT_FALSE(Marker(6).IsLocked);
    EXPECT_TRUE(Marker(7).IsLocked);
    EXPECT_TRUE(Marker(3).IsLocked) << "level 2 has no stars";
    EXPECT_EQ(map.CharacterLevel->Number, 6);
    EXPECT_EQ(CharacterAt(), PivotOf(6));
}

TEST_F(LevelsMapTest, ALockedMarkerShowsNoStarsWhateverIsStored) {
    // Level 2 has no stars, so level 3 stays locked. Its marker keeps the stored count of 2 but
    // displays zero stars.
    Stars(3, 2);
    Open();
    MapLevel& third = Marker(3);
    EXPECT_TRUE(third.IsLocked);
    EXPECT_EQ(third.StarsCount, 2);
    EXPECT_TRUE(third.SolidStars0->activeSelf());
    EXPECT_FALSE(third.SolidStars2->activeSelf());
}

TEST_F(LevelsMapTest, CompletingKeepsTheBestStarsAndShowsThem) {
    Stars(2, 1);
    Stars(3, 3);
    Open();
    // 2 stars are fewer than the stored 3, so the store keeps 3.
    LevelsMap::CompleteLevel(3, 2);
    EXPECT_EQ(StoredStars(3), 3);
    // Level 4 can be completed because level 3 has stars; completing it opens level 5 in turn.
    LevelsMap::CompleteLevel(4, 2);
    EXPECT_EQ(StoredStars(4), 2);
    EXPECT_TRUE(Marker(4).SolidStars2->activeSelf()) << "the map updates at once";
    EXPECT_FALSE(Marker(5).IsLocked);
}

TEST_F(LevelsMapTest, CompletingRefusesBadStarsAndLockedLevels) {
    Open();
    // Valid counts are 1 to 3, so these test both sides of the range and a negative number.
    for (int stars : {0, 4, -1}) {
        LevelsMap::CompleteLevel(1, stars);
        EXPECT_TRUE(log.Has("Can't complete level 1. Invalid stars count " + std::to_string(stars) + "."));
        EXPECT_EQ(StoredStars(1), 0);
    }
    LevelsMap::CompleteLevel(5);
    EXPECT_TRUE(log.Has("Can't complete locked level 5."));
    EXPECT_EQ(StoredStars(5), 0);
}

TEST_F(LevelsMapTest, UnlockAllCompletesEveryLevelInOrder) {
    LevelsMap& map = Open();
    // The order matters: a locked level can't be completed, so each level has to be finished
    // before the next one will accept its star.
    map.UnlockAllLevels();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "UnlockAll"));
    for (const auto& level : map.GetMapLevels()) {
        EXPECT_FALSE(level->IsLocked) << level->Number;
        EXPECT_EQ(StoredStars(level->Number), 1);
    }
}

TEST_F(LevelsMapTest, WithConfirmationATapAnnouncesTheLevelOnceAndTheCharacterStays) {
    // Stars on level 1 open level 2, where the character then stands; the tap below is on level 1,
    // away from it.
    Stars(1, 2);
    LevelsMap& map = Open();
    map.IsConfirmationEnabled = true;
    CountEvents();
    Marker(1).OnPointerClick();
    world.RunFrames(2);
    // With confirmation on, a tap just raises LevelSelected; moving is left to whoever confirms.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(lastSelected, 1);
    EXPECT_EQ(map.CharacterLevel->Number, 2);
    EXPECT_EQ(CharacterAt(), PivotOf(2));
    EXPECT_EQ(reached, 0);
}

TEST_F(LevelsMapTest, ATapOnALockedMarkerAnnouncesNothing) {
    Open();
    CountEvents();
    LevelsMap::OnLevelSelected(4);
    EXPECT_EQ(selected, 0);
}

TEST_F(LevelsMapTest, WalkingReportsTheArrivalAndMovesTheCharacterLevelOnlyThen) {
    Stars(1, 1);
    Stars(2, 1);
    Stars(3, 1);
    LevelsMap& map = Open();
    map.IsConfirmationEnabled = false;
    map.TranslationType = TranslationType::Walk;
    CountEvents();
    // Levels 1 to 3 have stars, so the character starts on 4 and walks back to 2.
    LevelsMap::OnLevelSelected(2);
    world.RunFrames(1);
    EXPECT_EQ(reached, 0) << "still walking";
    // The character's level changes on arrival, so during the walk it is still the starting level.
    EXPECT_EQ(map.CharacterLevel->Number, 4);
    // Far more frames than the walk needs; the count of 1 also shows that arrival isn't reported
    // again while standing there.
    world.RunFrames(600);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(lastReached, 2);
    EXPECT_EQ(map.CharacterLevel->Number, 2);
    EXPECT_NEAR((CharacterAt() - PivotOf(2)).Magnitude(), 0.0f, 1e-3f);

    LevelsMap::GoToLevel(2);
    EXPECT_EQ(reached, 2) << "already there: arrives at once";
}

TEST_F(LevelsMapTest, MovingToALockedLevelIsRefusedWithALogLine) {
    LevelsMap& map = Open();
    map.TranslationType = TranslationType::Walk;
    // Walking and teleporting refuse a locked level with different messages, so both types are
    // tried.
    LevelsMap::GoToLevel(3);
    EXPECT_TRUE(log.Has("Can't go to locked level number 3."));
    map.TranslationType = TranslationType::Teleportation;
    LevelsMap::GoToLevel(3);
    EXPECT_TRUE(log.Has("Can't jump to locked level number 3."));
    EXPECT_EQ(map.CharacterLevel->Number, 1);
}

TEST_F(LevelsMapTest, ShowingTheMapAgainPicksUpStarsWrittenMeanwhile) {
    Open();
    // What a won game writes before it loads the map again.
    Stars(1, 3);
    // Loading the scene again builds the map from the store, so the checks below fetch their
    // markers afresh.
    world.LoadSceneNow("map");
    world.RunFrames(2);
    EXPECT_FALSE(Marker(2).IsLocked);
    EXPECT_TRUE(Marker(1).SolidStars3->activeSelf());
    // The character walks over from the level it won (see MapProgressTest).
    world.RunFrames(240);
    EXPECT_EQ(LevelsMap::Instance()->CharacterLevel->Number, 2);
}

TEST_F(LevelsMapTest, ClearingAllProgressLocksTheMapAgain) {
    Stars(1, 3);
    Stars(2, 2);
    LevelsMap& map = Open();
    LevelsMap::ClearAllProgress();
    // The key itself is removed, not set to 0.
    EXPECT_FALSE(world.store().HasKey(SettingsStoreMapProgressManager::GetLevelKey(1)));
    EXPECT_TRUE(Marker(2).IsLocked);
    // The open map follows without a reload, and the character returns to level 1.
    EXPECT_EQ(map.CharacterLevel->Number, 1);
}

// Short numbers are padded with zeros to three digits, while longer ones such as 1234 are kept
// whole.
TEST(SettingsStoreMapProgressManagerTest, KeysHaveAtLeastThreeDigits) {
    EXPECT_EQ(SettingsStoreMapProgressManager::GetLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(SettingsStoreMapProgressManager::GetLevelKey(42), "Level.042.StarsCount");
    EXPECT_EQ(SettingsStoreMapProgressManager::GetLevelKey(1234), "Level.1234.StarsCount");
}

TEST(MapLevelNumberTest, TheLabelShowsTheNumberOfItsMarker) {
    engine::World world;
    // The marker carries no MapLevel component, so the 12 can come from nothing but its name, two
    // levels above the label.
    engine::GameObject& marker = world.CreateGameObject("Level12");
    engine::GameObject& canvas = world.CreateGameObject("Canvas", &marker.transform());
    engine::GameObject& label = world.CreateGameObject("Number", &canvas.transform());
    label.SetActive(false);
    auto& text = label.AddComponent<engine::UiText>();
    label.AddComponent<MapLevelNumber>();
    // Activated once the text and the script are both in place; the label must be filled in right
    // then, with no frame run.
    label.SetActive(true);
    EXPECT_EQ(text.text, "12");
}

} // namespace
