// Texts the game fills in from code, read off the real windows of the game scene in the player's
// language: the win window's "Score: 2580" joined as each language writes it, and the extra-moves
// offer naming the amount the catalogue grants.

#include <gtest/gtest.h>

#include "board/GameWorldFixture.h"
#include "platform/UiText.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"
#include "text/TextFormat.h"
#include "ui/BoostShop.h"
#include "ui/MenuManager.h"

namespace {

// Plays real levels in a chosen language and reads the labels of the windows that open. The
// language pack is static, so TearDown drops it before another test can inherit the language.
class FilledTextsTest : public gameworld::GameWorld {
protected:
    void TearDown() override { QuillonGames::LanguagePack::Reset(); }

    // Reset comes first because a loaded pack stays in use; the language must be set before Open
    // so that the scene's texts are looked up in it.
    void PlayIn(const std::string& language) {
        QuillonGames::LanguagePack::Reset();
        QuillonGames::LanguagePack::SetDeviceLanguage(language);
        Open(gameworld::Level(1, 3, gameworld::RoundBoard(3, gameworld::kBlue)));
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
    }
    std::string TextOf(const MenuManager::Window& window, const std::string& path) {
        engine::Transform* found = window->transform().Find(path);
        // A missing object gives a readable marker, so the comparison fails with the path in its
        // message. An object that is found must carry a UiText.
        return found ? found->gameObject().GetComponent<engine::UiText>()->text : "(no " + path + ")";
    }
};

TEST_F(FilledTextsTest, WinWindowJoinsScoreAndRewardAsTheLanguageWrites) {
    struct Case {
        const char* language;
        const char* score;
        const char* reward;
    };
    // French writes a no-break space (U+00A0) before the colon; the other two write none.
    const Case cases[] = {
        {"English", "Score: 2580", "Reward: 3"},
        {"French", "Score\u00A0: 2580", "Récompense\u00A0: 3"},
        {"Turkish", "Puan: 2580", "Ödül: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        PlayIn(c.language);
        // Score and reward are static and must be set before the status change that opens the
        // window showing them.
        mainscript::score = 2580;
        mainscript::reward = 3;
        GameEvent::Instance()->SetGameStatus(GameState::WinMenu);
        const MenuManager::Window& win = MenuManager::Instance()->MenuWin;
        ASSERT_TRUE(MenuManager::IsShown(win));
        // The score text may need some frames to reach its final value. The result is not checked
        // here, so that after a timeout the next line reports the text actually shown.
        world.RunUntil([&] { return TextOf(win, "Panel/Score") == c.score; }, 120);
        EXPECT_EQ(TextOf(win, "Panel/Score"), c.score);
        EXPECT_EQ(TextOf(win, "Panel/Reward"), c.reward);
    }
}

// Looks the caption up without opening a scene; the separator is part of the caption even when no
// value follows.
TEST(CaptionTest, ACaptionEndsWithTheSeparatorItsLanguageWrites) {
    struct Case {
        const char* language;
        const char* caption;
    };
    for (Case c : {Case{"English", "Best score:"}, Case{"French", "Meilleur score\u00A0:"},
                   Case{"Turkish", "En yüksek puan:"}}) {
        QuillonGames::LanguagePack::Reset();
        QuillonGames::LanguagePack::SetDeviceLanguage(c.language);
        EXPECT_EQ(QuillonGames::TextFormat::Caption("TID_BEST_SCORE"), c.caption);
    }
    // There is no fixture here to drop the last language.
    QuillonGames::LanguagePack::Reset();
}

TEST_F(FilledTextsTest, ExtraMovesOfferNamesTheMovesTheCatalogueGrants) {
    struct Case {
        const char* language;
        const char* description;
    };
    // The number stands first in Turkish and inside the sentence in the others, so the text needs
    // a placeholder and not a joined prefix.
    const Case cases[] = {
        {"English", "Get 7 extra moves and keep playing!"},
        {"German", "Hol dir 7 Extrazüge und spiel weiter!"},
        {"Turkish", "7 ekstra hamle al ve oynamaya devam et!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        PlayIn(c.language);
        // Set before the moves run out, since failing the level opens the offer that reads it.
        LevelEditorBase::THIS->ExtraFailedMoves = 7;
        LevelData::SetLimitAmount(0);
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::PreFailed; }, 200));
        // Gives the offer time to open and fill its text.
        world.RunFrames(2);
        const MenuManager::Window& shop = MenuManager::Instance()->MenuBoostShop;
        ASSERT_TRUE(MenuManager::IsShown(shop));
        EXPECT_EQ(TextOf(shop, "Panel/Description"), c.description);
    }
}

} // namespace
