/*
 * Runs InitScript over the settings store of a new World and checks what it seeds, keeps and
 * saves. Creating the component already loads the profile, so earlier data has to be in the store
 * before Create() is called.
 */
#include <gtest/gtest.h>

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"

namespace {

class InitScriptTest : public ::testing::Test {
protected:
    InitScript& Create() { return world.CreateGameObject("profile").AddComponent<InitScript>(); }
    engine::World world;
};

TEST_F(InitScriptTest, AFreshInstallStartsWithTheFirstGemsAndSoundOn) {
    Create();
    ASSERT_NE(LevelEditorBase::THIS, nullptr) << "the catalogue is made from its template";
    int first = LevelEditorBase::THIS->FirstGems;
    EXPECT_EQ(InitScript::Gems, first);
    EXPECT_EQ(world.store().GetInt("Gems"), first);
    EXPECT_EQ(world.store().GetInt("Lauched"), 1);
    EXPECT_EQ(world.store().GetFloat("Music"), 1.0f);
    EXPECT_EQ(world.store().GetInt("Sound"), 1);
    EXPECT_EQ(world.store().PendingChanges(), 0u) << "saved at once";
}

TEST_F(InitScriptTest, ALaterStartKeepsTheStoredGemsEvenWhenZero) {
    // Marks this as a later start, so the stored 0 must be kept and not replaced by FirstGems.
    world.store().SetInt("Lauched", 1);
    world.store().SetInt("Gems", 0);
    Create();
    EXPECT_EQ(InitScript::Gems, 0);
}

TEST_F(InitScriptTest, GemChangesAreWrittenAndSaved) {
    InitScript& profile = Create();
    // 10 + 5 - 3 = 12, in the static count and in the store alike.
    profile.SetGems(10);
    profile.AddGems(5);
    profile.SpendGems(3);
    EXPECT_EQ(InitScript::Gems, 12);
    EXPECT_EQ(world.store().GetInt("Gems"), 12);
    EXPECT_EQ(world.store().PendingChanges(), 0u);
}

} // namespace
