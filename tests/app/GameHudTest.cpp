// The HUD of a shipped level and the level-start window of the map, as laid out on the screen of
// every window shape: every part on screen, no two parts on top of each other, the board and the
// launcher whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PlayArea.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "rules/Perfect.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"
#include "ui/MenuManager.h"

namespace {

using engine::GameObject;

// A measured piece of the screen with the name used for it in failure messages. The rectangle may
// join several objects, as with a boost button and its price.
struct Part {
    std::string path;
    engine::Rect rect;
};

// Gives each test its own world with the scenes registered, and clears the level and boost state
// that lives outside the world and would otherwise pass from one test to the next. Tests load a
// scene, run some frames, measure with RectOf and hand the parts to ExpectApartAndOnScreen.
class GameHudTest : public ::testing::Test {
protected:
    GameHudTest() {
        LevelData::Reset();
        RegisterScenes(world);
    }
    // The body runs before the members are destroyed, so the world still exists while the shared
    // state is reset.
    ~GameHudTest() override {
        LevelData::Reset();
        BoostVariables::ResetBoosts();
    }

    // Finds the object `path` below the scene object `root`, or the root itself when the path is
    // empty. Something missing is recorded as a failure and gives an empty rectangle; ASSERT
    // cannot be used in a function that returns a value.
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
    // Rectangles overlap when they cross on both axes by more than half a pixel, so neighbours
    // that touch or differ by rounding pass. With a ending at x = 100, a b starting at 99.6 is
    // apart (100.1 is not below 100), while one starting at 99 crosses on that axis.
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
            // Starting at i + 1 compares each pair once and keeps a part from being compared with
            // itself.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(r, parts[j].rect)) << parts[i].path << " and " << parts[j].path;
        }
    }

    // Checks that the label's current text stays on one line, complete and no wider than its box,
    // with half a pixel for rounding. The ASSERT guards lines[0] and leaves just this helper, so a
    // caller's loop goes on to the next text.
    static void ExpectOneLineInside(const engine::UiText& label) {
        engine::UiText::Layout layout = label.ComputeLayout();
        ASSERT_EQ(layout.lines.size(), 1u) << label.text;
        EXPECT_EQ(layout.lines[0].text, label.text) << "nothing wrapped away";
        EXPECT_LE(layout.lines[0].width, label.rectTransform().rect().width + 0.5f) << label.text;
    }

    engine::World world;
};

// Window shapes a player may start the game in: landscape desktops and 4:3 get a letterboxed
// 9:16 screen, portrait phones up to 9:21 their own shape.
struct Shape {
    int width, height;
};
// The portrait sizes range from 9:16 (540x960) through 9:19.5 (540x1170) and 9:20 (540x1200) to
// 9:21 (540x1260); 1080x1920 repeats 9:16 at twice the size.
const Shape kShapes[] = {{540, 960},   {1280, 720}, {1920, 1080}, {800, 600},
                         {1080, 1920}, {540, 1200}, {540, 1170},  {540, 1260}};

// Loads the game scene once for each shape before the test body runs. The base constructor has
// registered the scenes by then, and the screen size and level number are set before loading so
// that the scene starts with them.
class GameHudShapeTest : public GameHudTest, public ::testing::WithParamInterface<Shape> {
protected:
    GameHudShapeTest() {
        engine::ScreenSize screen = engine::PlayArea(GetParam().width, GetParam().height);
        world.screen().SetSize(screen.width, screen.height);
        // Level 36 has all four lamps.
        world.store().SetInt("OpenLevel", 36);
        world.LoadSceneNow("game");
        world.RunFrames(5);
    }
    // Both the parent and the child must exist, as neither pointer is checked.
    GameObject& Child(const std::string& parent, const std::string& name) {
        return world.Find(parent)->transform().Find(name)->gameObject();
    }
    /// A scene object's picture in screen pixels.
    engine::Rect OnScreen(const GameObject& object) {
        auto* picture = object.GetComponent<engine::SpriteRenderer>();
        EXPECT_NE(picture, nullptr) << object.name();
        engine::Vector2 size = picture ? picture->WorldSize() : engine::Vector2{};
        engine::Vector3 centre = object.transform().position();
        engine::Camera& camera = *world.mainCamera();
        // Projects two opposite corners, half the picture's size away from its centre, and takes
        // the rectangle between them. A 2 by 1 picture centred on (3, 4) has the corners (2, 3.5)
        // and (4, 4.5). An object without a picture fails above and gives a rectangle with no
        // area.
        engine::Vector3 low = camera.WorldToScreenPoint(centre - engine::Vector3{size.x / 2, size.y / 2, 0});
        engine::Vector3 high = camera.WorldToScreenPoint(centre + engine::Vector3{size.x / 2, size.y / 2, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_P(GameHudShapeTest, NoTwoPartsOfTheHudOverlapAndAllAreOnScreen) {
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
    // The star belongs to the progress bar, so listing it among the parts would compare it with
    // its own bar. It is compared with the pause button alone.
    EXPECT_FALSE(Overlap(RectOf("HudCanvas", "ProgressBar/Star3"), RectOf("PauseCanvas", "PauseButton")))
        << "the bar's last star stays clear of the pause button";
    // The top bar runs along the top edge, the moves badge stands between the catchers.
    engine::Rect bar = RectOf("HudCanvas", "TopBar");
    // Screen y grows upwards, so y + height is the upper edge of a rectangle.
    EXPECT_NEAR(bar.y + bar.height, world.screen().height(), 1) << "the top bar keeps to the top";
    EXPECT_NEAR(bar.width, world.screen().width(), 1);
    engine::Rect moves = RectOf("HudCanvas", "MovesBadge");
    float movesCentre = moves.x + moves.width / 2;
    // The catchers are measured against the centre of the badge, not its edges: they must lie on
    // either side of it but may reach under its ends.
    EXPECT_LT(OnScreen(Child("PotLeft", "PotFront")).xMax(), movesCentre);
    EXPECT_GT(OnScreen(Child("PotRight", "PotFront")).x, movesCentre);
}

// Every bubble of the board, the cannon with its bubbles and the catchers are seen whole, and the
// background leaves no bar uncovered.
TEST_P(GameHudShapeTest, TheBoardAndTheLauncherAreWhollyOnScreen) {
    // Returns the bubble a slot holds, or null while it is empty. It looks the slot up on each
    // call, so it can serve as the waiting condition and later show whether the bubble has
    // changed.
    auto loaded = [this](const char* slot) { return world.Find(slot)->GetComponent<Square>()->Busy(); };
    // The slots sit lower on a taller screen; the bubbles they hold stay in play.
    ASSERT_TRUE(world.RunUntil([&] { return loaded("boxCatapult") && loaded("boxSecond"); }, 600));
    // The bubble is remembered and compared after 60 more frames. The same pointer means it was
    // neither lost nor replaced while the scene ran on.
    Ball* held = loaded("boxCatapult");
    world.RunFrames(60);
    EXPECT_EQ(loaded("boxCatapult"), held) << "the loaded bubble stays in the cannon";
    const engine::Screen& screen = world.screen();
    float barBottom = RectOf("HudCanvas", "TopBar").y;
    int seen = 0;
    for (GameObject* bubble : world.FindGameObjectsWithTag("Ball")) {
        engine::Rect r = OnScreen(*bubble);
        // Skips a bubble only when its lower edge is above the bar's lower edge. One partly behind
        // the bar is still checked at the sides and the bottom.
        if (r.y > barBottom) continue; // rows still above the top bar come down as the board is cleared
        ++seen;
        EXPECT_TRUE(r.x >= -0.5f && r.xMax() <= screen.width() + 0.5f && r.y >= -0.5f)
            << bubble->name() << " at x " << r.x << ".." << r.xMax() << " of " << screen.width();
    }
    // Without a minimum count the loop would also pass if it had found or kept no bubbles at all.
    EXPECT_GT(seen, 40);
    std::vector<const GameObject*> bottom = {world.Find("Launcher"), &Child("PotLeft", "PotFront"),
                                             &Child("PotRight", "PotFront")};
    for (const char* slot : {"boxCatapult", "boxSecond"})
        bottom.push_back(&loaded(slot)->gameObject());
    for (const GameObject* object : bottom) {
        engine::Rect r = OnScreen(*object);
        // The upper limit for the launcher, catchers and loaded bubbles is the bar's lower edge,
        // not the top of the screen, so the bar cannot cover them.
        EXPECT_TRUE(r.x >= -0.5f && r.xMax() <= screen.width() + 0.5f && r.y >= -0.5f &&
                    r.y + r.height <= barBottom)
            << object->name() << " leaves the screen";
    }
    engine::Rect cannon = OnScreen(*world.Find("Launcher"));
    engine::Rect shot = OnScreen(loaded("boxCatapult")->gameObject());
    EXPECT_GT(shot.y + shot.height / 2, cannon.y) << "the loaded bubble sits in the cannon";
    engine::Rect back = OnScreen(*world.Find("Background"));
    // The comparison runs the other way round from the checks above: the background must reach or
    // pass each edge of the screen, with half a pixel allowed.
    EXPECT_TRUE(back.x <= 0.5f && back.y <= 0.5f && back.xMax() >= screen.width() - 0.5f &&
                back.y + back.height >= screen.height() - 0.5f)
        << "the background covers the screen";
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameHudShapeTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Names each run after its shape, such as 540x960, so a failure shows
                             // the window size instead of an index. GoogleTest wants these names
                             // unique and made of letters, digits and underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(GameHudTest, TheLevelStartWindowAndItsBoostTrayStayApartAndOnScreen) {
    world.LoadSceneNow("map");
    world.RunFrames(2);
    // Changing the game status is what brings up the level-start window; the frames before it let
    // the map start and those after it let the window open before it is measured.
    GameEvent::Instance()->SetGameStatus(GameState::PlayMenu);
    world.RunFrames(2);
    ASSERT_TRUE(MenuManager::IsShown(MenuManager::Instance()->MenuPlay));
    ExpectApartAndOnScreen({{"Panel", RectOf("MenuPlay", "Panel")},
                            {"Boosts", RectOf("MenuPlay", "Boosts")},
                            {"GemsCanvas", RectOf("GemsCanvas", "GemBalance")}});
    // The tray's contents are compared among themselves in a second list, because next to the
    // Boosts part that holds them they would count as overlapping.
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
        // The language pack is shared state, so each round clears the previous language before
        // choosing its own. Brazilian is chosen as Portuguese with the country Brazil, as it has
        // no device language of its own.
        QuillonGames::LanguagePack::Reset();
        if (std::string(language) == "Brazilian")
            QuillonGames::LanguagePack::SetDeviceLanguage("Portuguese", "Brazil");
        else
            QuillonGames::LanguagePack::SetDeviceLanguage(language);
        QuillonGames::LanguagePack::SetAssets(&world.assets());
        // A small level written in place, 11 columns wide, so the test does not depend on the
        // contents of a shipped level. The size line follows kPlayRows and just the first row, of
        // 11 numbers, is spelled out.
        world.assets().AddText("Levels/60",
                               "MODE 2\nSIZE 11/" + std::to_string(1 + LevelData::kPlayRows) +
                                   "\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\n1 1 10 0 0 0 0 0 0 0 0\n");
        world.store().SetInt("OpenLevel", 60);
        world.LoadSceneNow("game");
        world.RunFrames(3);
        // If the level was refused there is no running game, and the loader's last error is
        // printed as the reason.
        ASSERT_NE(mainscript::Instance(), nullptr) << LevelData::lastError();
        GameObject* banner = mainscript::Instance()->perfect.Get();
        ASSERT_NE(banner, nullptr);
        auto* praise = banner->GetComponentInChildren<engine::UiText>(true);
        // Each praise text is put straight into the banner's label and measured, so no play is
        // needed to earn it.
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
    // The pack outlives this test but the world and its assets do not, so the pointer is cleared
    // before it can dangle.
    QuillonGames::LanguagePack::SetAssets(nullptr);
}

} // namespace
