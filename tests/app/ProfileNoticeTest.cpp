// The notice a player in a window gets when their progress cannot be saved: once per run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProfileNotice.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own and a list of the notices shown. Stores and notices are
// locals of the test bodies, so they are gone before `TearDown` deletes the folder.
struct ProfileNoticeTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("bubblecub-notice-" + std::to_string(::getpid()));
    std::vector<std::string> shown;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The callback holds `this`, which is sound as long as the notice is a local of a test: the
    // fixture outlives it.
    ProfileNotice::Show Record() {
        return [this](const std::string& text) { shown.push_back(text); };
    }
};

} // namespace

TEST_F(ProfileNoticeTest, AProfileThatCannotBeWrittenIsToldOnceNamingTheFile) {
    // A file where the profile's folder should be: the folder cannot be made, no save succeeds.
    std::ofstream(dir / "blocked") << "not a folder";
    const fs::path file = dir / "blocked" / "settings.db";
    engine::LogCapture log;
    engine::SettingsStore store(file);
    ProfileNotice notice(store, Record());
    // Each save fails again, so a notice tied to the failure alone would appear three times.
    for (int gems : {5, 6, 7}) {
        store.SetInt("Gems", gems);
        EXPECT_FALSE(store.Save());
    }
    ASSERT_EQ(shown.size(), 1u) << "one notice, not one per save";
    EXPECT_NE(shown[0].find(file.string()), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("--data-dir"), std::string::npos) << shown[0];
    // 7 is the last value set: a refused save must not roll back what the store holds in memory.
    EXPECT_EQ(store.GetInt("Gems"), 7) << "the run goes on with what it holds";
    EXPECT_TRUE(log.HasFragment(file.string())) << "the log still has the reason";
}

TEST_F(ProfileNoticeTest, SavesThatSucceedSayNothing) {
    engine::SettingsStore store(dir / "settings.db");
    ProfileNotice notice(store, Record());
    store.SetInt("Gems", 5);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(notice.told());
}

TEST_F(ProfileNoticeTest, NowhereToSaveIsToldOnceAndALaterRefusalAddsNoSecondNotice) {
    std::ofstream(dir / "blocked") << "not a folder";
    engine::LogCapture log;
    engine::SettingsStore store(dir / "blocked" / "settings.db");
    ProfileNotice notice(store, Record());
    // Both ways of telling share one limit. The direct call comes first, so its text is the one
    // shown, and the failed save after it stays silent.
    notice.TellNowhereToSave();
    notice.TellNowhereToSave();
    store.SetInt("Gems", 5);
    store.Save();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("lasts only until the game closes"), std::string::npos) << shown[0];
}

// The inner scope ends the notice while the store lives on. If it stayed registered, the failing
// save would call into a destroyed object.
TEST_F(ProfileNoticeTest, ANoticeGoneBeforeItsStoreStopsListening) {
    std::ofstream(dir / "blocked") << "not a folder";
    engine::LogCapture log;
    engine::SettingsStore store(dir / "blocked" / "settings.db");
    { ProfileNotice notice(store, Record()); }
    store.SetInt("Gems", 5);
    store.Save();
    EXPECT_TRUE(shown.empty());
}
