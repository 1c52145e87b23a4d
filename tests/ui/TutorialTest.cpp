#include <gtest/gtest.h>

#include "board/GameWorldFixture.h"
#include "platform/Input.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"
#include "ui/MenuManager.h"
#include "ui/Tutorial.h"

namespace {

class TutorialTest : public gameworld::GameWorld {
protected:
    /// Plays `level` until its tutorial window has been asked for.
    void PlayLevel(int level) {
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)), level);
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
        world.Frame();
    }
    MenuManager::Window& Window() { return MenuManager::Instance()->MenuTutorial; }
    Tutorial& Component() { return *Window()->GetComponent<Tutorial>(); }
    std::string ShownText() {
        return Window()->transform().Find("Panel/Text")->gameObject().GetComponent<engine::UiText>()->text;
    }
    const engine::Sprite* ShownPicture() {
        return Window()
            ->transform()
            .Find("Panel/Picture")
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->sprite.get();
    }
};

TEST(TutorialEntries, LevelsMapToTheirLine) {
    const std::pair<int, std::optional<std::size_t>> cases[] = {{0, std::nullopt},
                                                                {1, 0},
                                                                {8, 7},
                                                                {9, std::nullopt},
                                                                {11, 8},
                                                                {12, std::nullopt},
                                                                {15, 9},
                                                                {17, 10},
                                                                {26, 11},
                                                                {41, 12},
                                                                {42, std::nullopt},
                                                                {-1, std::nullopt}};
    for (const auto& [level, entry] : cases)
        EXPECT_EQ(Tutorial::EntryFor(level), entry) << "level " << level;
}

TEST_F(TutorialTest, FirstLevelShowsTheFirstLineAndPicture) {
    PlayLevel(1);
    ASSERT_TRUE(MenuManager::IsShown(Window()));
    EXPECT_EQ(ShownText(), QuillonGames::LanguagePack::GetTranslatedString("TID_TUTORIAL_1"));
    EXPECT_EQ(ShownText(), Component().labels.at(0));
    EXPECT_NE(ShownText(), "TID_TUTORIAL_1") << "the pack's line, not its id";
    ASSERT_TRUE(ShownPicture());
    EXPECT_EQ(ShownPicture(), Component().pictures.at(0).get());
    EXPECT_EQ(Component().labels.size(), 13u);
    EXPECT_EQ(Component().pictures.size(), 13u);
}

TEST_F(TutorialTest, OkHidesTheWindowAndHandsPlayBack) {
    PlayLevel(1);
    ASSERT_TRUE(MenuManager::IsShown(Window()));
    GameEvent::Instance()->SetGameStatus(GameState::PrePlayBanner);
    // Through the real pointer path: the button must take the tap over the dimmed screen.
    engine::Vector2 ok = Window()
                             ->transform()
                             .Find("Panel/Ok")
                             ->gameObject()
                             .GetComponent<engine::UiRectTransform>()
                             ->ScreenRect()
                             .center();
    world.input().MouseMove(ok);
    world.Frame();
    world.input().MouseDown(ok);
    world.Frame();
    world.input().MouseUp(ok);
    world.Frame();
    EXPECT_FALSE(MenuManager::IsShown(Window()));
    EXPECT_EQ(Status(), GameState::Playing);
}

// A window shown on a level with its own line: the line and picture are the ninth ones.
TEST_F(TutorialTest, LevelElevenShowsTheNinthLine) {
    PlayLevel(11);
    MenuManager::Instance()->ShowTutorialWindow("MenuTutorial");
    world.Frame();
    ASSERT_TRUE(MenuManager::IsShown(Window()));
    EXPECT_EQ(ShownText(), QuillonGames::LanguagePack::GetTranslatedString("TID_TUTORIAL_9"));
    EXPECT_EQ(ShownPicture(), Component().pictures.at(8).get());
}

TEST_F(TutorialTest, LevelWithoutALineHidesTheWindowAndPlays) {
    PlayLevel(12);
    GameEvent::Instance()->SetGameStatus(GameState::PrePlayBanner);
    MenuManager::Instance()->ShowTutorialWindow("MenuTutorial");
    EXPECT_FALSE(MenuManager::IsShown(Window()));
    EXPECT_EQ(Status(), GameState::Playing);
}

} // namespace
