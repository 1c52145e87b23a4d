#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

// The browser copies the profile folder to IndexedDB when `saved` is raised: once per commit
// that reached the file, never for a save that wrote nothing or failed.
TEST(SettingsStoreSaved, RaisedOncePerCommitThatReachedTheFile) {
    fs::path dir = fs::temp_directory_path() / ("bubblecub-saved-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int raised = 0;
    {
        SettingsStore store(dir / "settings.db");
        store.saved.Add([&] { ++raised; });
        store.SetInt("Level1", 3);
        store.SetString("name", "cub");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(raised, 1) << "one commit, however many keys";
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(raised, 1) << "nothing pending: nothing to copy";
        store.DeleteKey("name");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(raised, 2);
    }
    fs::remove_all(dir);

    SettingsStore memory;
    memory.saved.Add([&] { ++raised; });
    memory.SetInt("Level1", 3);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(raised, 2) << "an in-memory store has no file to copy";
}

TEST(SettingsStoreSaved, NotRaisedWhenTheSaveFails) {
    // A file under a path that is not a folder cannot be opened, so saving it fails.
    fs::path blocker = fs::temp_directory_path() / ("bubblecub-saved-file-" + std::to_string(getpid()));
    {
        std::FILE* f = std::fopen(blocker.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    int raised = 0;
    {
        SettingsStore store(blocker / "settings.db");
        store.saved.Add([&] { ++raised; });
        store.SetInt("Level1", 3);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(raised, 0);
    fs::remove(blocker);
}
