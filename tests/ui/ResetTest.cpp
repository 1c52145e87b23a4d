// Reset progress, from the settings window of the map: after its question the profile on disk is
// a fresh one that keeps only the music and sound settings, and the map starts over.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Scenes.h"
#include "board/LevelEditorBase.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "rules/BoostVariables.h"
#include "ui/MenuManager.h"
#include "ui/UiDriver.h"

namespace fs = std::filesystem;

namespace {

using uitest::Click;
using uitest::Shown;

// The keys saved in a store file, read past the store itself.
std::set<std::string> SavedKeys(const fs::path& file) {
    // Goes through a connection of its own, so it sees what has reached the disk and not what the
    // store still holds in memory. If the file or the table cannot be read, the set comes back
    // empty.
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    // Read-only mode does not create a missing file, so looking at the store cannot change it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM settings", -1, &rows, nullptr);
        // The statement stays null when preparing it fails, hence the test before stepping. The
        // text belongs to SQLite and lasts only until the next step, so it is copied into the set
        // at once.
        while (rows && sqlite3_step(rows) == SQLITE_ROW)
            keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
        // The statement is released before the connection, since SQLite refuses to close one with
        // statements pending. Closing also follows a failed open, which can still hand back a
        // connection.
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return keys;
}

// Unlike the other fixtures this one keeps its store in a real file, as the tests look at what is
// left on disk. The world is held by pointer because it can be built only once the directory
// exists.
class ResetTest : public ::testing::Test {
protected:
    ResetTest() {
        fs::create_directories(dir);
        engine::WorldConfig config;
        config.storeFile = dir / "settings.db";
        world = std::make_unique<engine::World>(config);
        RegisterScenes(*world);
    }
    ~ResetTest() override {
        // The world goes first, so that the store is done with its file before the directory is
        // removed.
        world.reset();
        fs::remove_all(dir);
    }
    /// A player three levels in, with gems, a best score, music off and sound off.
    void PlayedAWhile() {
        engine::SettingsStore& store = world->store();
        store.SetInt("Lauched", 1);
        store.SetInt("Gems", 99);
        // Writes Level.001.StarsCount to Level.003.StarsCount. Three won levels leave four open,
        // since each win opens the next.
        for (int level = 1; level <= 3; ++level)
            store.SetInt("Level.00" + std::to_string(level) + ".StarsCount", 3);
        store.SetInt("Score2", 4321);
        store.SetInt("OpenLevel", 3);
        store.SetFloat("Music", 0.0f);
        store.SetInt("Sound", 0);
        // Puts the whole profile on disk before the reset, so keys missing afterwards were really
        // removed.
        store.Save();
        // A boost in force is static and not part of the store, so the reset has to clear it
        // separately.
        BoostVariables::AimBoost = true;
        world->LoadSceneNow("map");
        world->RunFrames(2);
    }
    void AskToReset() {
        Click(*world, *world->Find("MapButtons"), "Settings");
        Click(*world, *MenuManager::Instance()->MenuSettings, "Panel/Reset");
    }
    engine::GameObject& Question() {
        return MenuManager::Instance()->transform().Find("BeAwareOfReseting")->gameObject();
    }
    std::vector<int> UnlockedLevels() {
        std::vector<int> open;
        for (const auto& level : LevelsMap::Instance()->GetMapLevels())
            if (!LevelsMap::IsLevelLocked(level->Number)) open.push_back(level->Number);
        return open;
    }

    // The process id keeps test processes running side by side out of each other's directory.
    // Declared before world, the path is ready when the constructor needs it.
    fs::path dir = fs::temp_directory_path() / ("bubblecub-reset-" + std::to_string(::getpid()));
    std::unique_ptr<engine::World> world;
};

TEST_F(ResetTest, YesLeavesAFreshProfileThatKeepsMusicAndSound) {
    PlayedAWhile();
    ASSERT_EQ(UnlockedLevels().size(), 4u);
    AskToReset();
    ASSERT_TRUE(Question().activeSelf());
    EXPECT_FALSE(Shown(MenuManager::Instance()->MenuSettings));
    Click(*world, Question(), "Panel/Yes");

    const int firstGems = LevelEditorBase::THIS->FirstGems;
    // The sets must be equal, so a single leftover such as Score2 or OpenLevel fails the test just
    // as a missing key would.
    EXPECT_EQ(SavedKeys(dir / "settings.db"), (std::set<std::string>{"Gems", "Lauched", "Music", "Sound"}));
    EXPECT_EQ(world->store().GetInt("Gems"), firstGems);
    EXPECT_EQ(InitScript::Gems, firstGems);
    EXPECT_EQ(world->store().GetInt("Lauched"), 1);
    // Music and sound were saved as 0, so the fallback is -1: a lost key would read as -1 and not
    // pass for a kept one.
    EXPECT_EQ(world->store().GetFloat("Music", -1), 0.0f);
    EXPECT_EQ(world->store().GetInt("Sound", -1), 0);
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_EQ(UnlockedLevels(), std::vector<int>{1});
    EXPECT_FALSE(Question().activeSelf());
    EXPECT_TRUE(Shown(MenuManager::Instance()->MenuSettings)) << "back to the settings window";
}

TEST_F(ResetTest, NoKeepsEverything) {
    PlayedAWhile();
    AskToReset();
    Click(*world, Question(), "Panel/No");
    EXPECT_FALSE(Question().activeSelf());
    EXPECT_TRUE(Shown(MenuManager::Instance()->MenuSettings));
    EXPECT_EQ(world->store().GetInt("Gems"), 99);
    EXPECT_EQ(world->store().GetInt("Score2"), 4321);
    EXPECT_EQ(UnlockedLevels().size(), 4u);
    // With No the boost set by PlayedAWhile stays in force, so it is cleared here to keep it out
    // of later tests.
    BoostVariables::ResetBoosts();
}

} // namespace
