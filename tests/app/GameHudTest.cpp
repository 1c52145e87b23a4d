// The HUD of a shipped level and the level-start window of the map, as laid out on the screen:
// every part on screen, no two parts on top of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "rules/Perfect.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"
#include "ui/MenuManager.h"

namespace {

using engine::GameObject;

struct Part {
    std::string path;
    engine::Rect rect;
};

class GameHudTest : public ::testing::Test {
protected:
    GameHudTest() {
        LevelData::Reset();
        RegisterScenes(world);
    }
    ~GameHudTest() override {
        LevelData::Reset();
        BoostVariables::ResetBoosts();
    }

    engine::Rect RectOf(const std::string& root, const std::string& path) {
        engine::GameObject* top = world.Find(root);
        EXPECT_NE(top, nullptr) << root;
        engine::Transform* found =
            !top || path.empty() ? (top ? &top->transform() : nullptr) : top->transform().Find(path);
        auto* rect = found ? found->gameObject().GetComponent<engine::UiRectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << root << "/" << path;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        constexpr float kTouch = 0.5f;
        return a.x + kTouch < b.xMax() && b.x + kTouch < a.xMax() && a.y + kTouch < b.y + b.height &&
               b.y + kTouch < a.y + a.height;
    }
    void ExpectApartAndOnScreen(const std::vector<Part>& parts) {
        const engine::Screen& screen = world.screen();
        for (size_t i = 0; i < parts.size(); ++i) {
            const engine::Rect& r = parts[i].rect;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.width() + 0.5f &&
                        r.y + r.height <= screen.height() + 0.5f)
                << parts[i].path << " leaves the screen";
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(r, parts[j].rect)) << parts[i].path << " and " << parts[j].path;
        }
    }

    static void ExpectOneLineInside(const engine::UiText& label) {
        engine::UiText::Layout layout = label.ComputeLayout();
        ASSERT_EQ(layout.lines.size(), 1u) << label.text;
        EXPECT_EQ(layout.lines[0].text, label.text) << "nothing wrapped away";
        EXPECT_LE(layout.lines[0].width, label.rectTransform().rect().width + 0.5f) << label.text;
    }

    engine::World world;
};

TEST_F(GameHudTest, NoTwoPartsOfTheHudOverlap) {
    // Level 36 has all four lamps.
    world.store().SetInt("OpenLevel", 36);
    world.LoadSceneNow("game");
    world.RunFrames(5);
    std::vector<Part> parts;
    for (const char* path : {"GoalBadge", "Target", "LevelRibbon", "Score", "ProgressBar", "MovesBadge",
                             "Change", "Boosts/GemBalance"})
        parts.push_back({path, RectOf("HudCanvas", path)});
    // A boost button and the price pill hanging from it are one part.
    for (std::string boost : {"Boosts/BoostRainbow", "Boosts/BoostAim", "Boosts/BoostSwitch"})
        parts.push_back({boost, Union(RectOf("HudCanvas", boost), RectOf("HudCanvas", boost + "/Price"))});
    parts.push_back({"PauseButton", RectOf("PauseCanvas", "PauseButton")});
    for (const char* lamp : {"LampFIRE", "LampGROW", "LampWATER", "LampTRIPLE"})
        parts.push_back({lamp, RectOf(lamp, "")});
    // The info buttons of the lamps that explain themselves.
    for (const char* lamp : {"LampFIRE", "LampGROW", "LampWATER"})
        parts.push_back({std::string(lamp) + "/Info", RectOf(lamp, "Info")});
    ExpectApartAndOnScreen(parts);
    EXPECT_FALSE(Overlap(RectOf("HudCanvas", "ProgressBar/Star3"), RectOf("PauseCanvas", "PauseButton")))
        << "the bar's last star stays clear of the pause button";
}

TEST_F(GameHudTest, TheLevelStartWindowAndItsBoostTrayStayApartAndOnScreen) {
    world.LoadSceneNow("map");
    world.RunFrames(2);
    GameEvent::Instance()->SetGameStatus(GameState::PlayMenu);
    world.RunFrames(2);
    ASSERT_TRUE(MenuManager::IsShown(MenuManager::Instance()->MenuPlay));
    ExpectApartAndOnScreen({{"Panel", RectOf("MenuPlay", "Panel")},
                            {"Boosts", RectOf("MenuPlay", "Boosts")},
                            {"GemsCanvas", RectOf("GemsCanvas", "GemBalance")}});
    std::vector<Part> tray;
    for (const char* path : {"Boosts/Caption", "Boosts/BoostSwitch", "Boosts/BoostAim", "Boosts/GemBalance"})
        tray.push_back({path, RectOf("MenuPlay", path)});
    ExpectApartAndOnScreen(tray);
}

// The words of the praise banner and the level ribbon, in every language of the pack.
TEST_F(GameHudTest, ThePraiseAndTheLevelFitOnOneLineInEveryLanguage) {
    const char* languages[] = {"English", "German",     "Spanish",   "Italian",
                               "French",  "Portuguese", "Brazilian", "Turkish"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        QuillonGames::LanguagePack::Reset();
        if (std::string(language) == "Brazilian")
            QuillonGames::LanguagePack::SetDeviceLanguage("Portuguese", "Brazil");
        else
            QuillonGames::LanguagePack::SetDeviceLanguage(language);
        QuillonGames::LanguagePack::SetAssets(&world.assets());
        world.assets().AddText("Levels/60",
                               "MODE 2\nSIZE 11/" + std::to_string(1 + LevelData::kPlayRows) +
                                   "\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\n1 1 10 0 0 0 0 0 0 0 0\n");
        world.store().SetInt("OpenLevel", 60);
        world.LoadSceneNow("game");
        world.RunFrames(3);
        ASSERT_NE(mainscript::Instance(), nullptr) << LevelData::lastError();
        GameObject* banner = mainscript::Instance()->perfect.Get();
        ASSERT_NE(banner, nullptr);
        auto* praise = banner->GetComponentInChildren<engine::UiText>(true);
        for (const std::string& id : banner->GetComponent<Perfect>()->ids) {
            praise->text = QuillonGames::LanguagePack::GetTranslatedString(id);
            ExpectOneLineInside(*praise);
        }
        ExpectOneLineInside(*world.Find("HudCanvas")
                                 ->transform()
                                 .Find("LevelRibbon/Level")
                                 ->gameObject()
                                 .GetComponent<engine::UiText>());
    }
    QuillonGames::LanguagePack::SetAssets(nullptr);
}

} // namespace
