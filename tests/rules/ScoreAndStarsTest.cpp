/*
 * Checks how a score turns into stars, bar fill, label colours and saved results, and how the
 * windows and level buttons present them. ScoreAndStarsTest works in the game world and, where a
 * test needs it, opens a level through Play, which waits for play and zeroes the score.
 * WindowsTest uses a bare engine world and builds each window by hand: created inactive, given its
 * children and fields, then activated, so that it starts up complete. Scores and rewards are
 * static and are set before the component under test reads them.
 */
#include "board/GameWorldFixture.h"

#include <fmt/format.h>

#include "platform/Audio.h"
#include "platform/UiRectTransform.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "rules/Level.h"
#include "rules/MenuComplete.h"
#include "rules/Perfect.h"
#include "rules/ProgressBarScript.h"
#include "text/LanguagePack.h"
#include "ui/SoundBase.h"

using namespace gameworld;

namespace {

class ScoreAndStarsTest : public GameWorld {
protected:
    void Play(int moves = 30) {
        // Qualified because rules/Level.h declares a global Level as well, and with the using
        // directive the bare name would be ambiguous.
        Open(gameworld::Level(2, 2, "1 2\n7\n", moves));
        RunUntilBoardStill();
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
        // The score is static and would otherwise carry over whatever was earned before this
        // point.
        mainscript::score = 0;
    }
    mainscript& Controller() { return *mainscript::Instance(); }

    /// A score bar of `width` canvas units whose full value is `full`, with its two markers.
    ProgressBarScript& Bar(float width, float full) {
        engine::GameObject& bar = world.CreateGameObject("ProgressBar");
        // Stays inactive until the slider, markers and script are in place, so the script starts
        // with everything it looks for.
        bar.SetActive(false);
        bar.AddComponent<engine::UiRectTransform>().setSizeDelta({width, 20});
        bar.AddComponent<engine::UiSlider>().SetRange(0, full);
        // Three different coordinates show what happens to each axis: x is replaced, y stays 7 and
        // z becomes 0.
        for (const char* marker : {"Star1", "Star2"})
            world.CreateGameObject(marker, &bar.transform()).transform().setLocalPosition({5, 7, 3});
        auto& script = bar.AddComponent<ProgressBarScript>();
        bar.SetActive(true);
        return script;
    }
    void NameClips(std::vector<SoundBase::Clip>& list, const std::string& prefix) {
        list.clear();
        for (int i = 0; i < 3; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = prefix + std::to_string(i);
            list.push_back(clip);
        }
    }
    // Keeps the order of the recording, so a test can check the sequence as well as the number of
    // plays.
    std::vector<std::string> Played(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& name : world.audio().recording()->Names())
            if (name.starts_with(prefix)) out.push_back(name);
        return out;
    }
};

TEST_F(ScoreAndStarsTest, ReachingTheTopThresholdFirstJumpsFromOneStarToThree) {
    Play();
    NameClips(SoundBase::Instance()->starsGameplay, "star");
    world.audio().recording()->played.clear();
    EXPECT_EQ(Controller().stars, 1) << "a level always has one star";
    // Passes all the thresholds of 100, 200 and 300 within one frame, so the count goes from 1 to
    // 3 without ever being seen at 2.
    mainscript::score = 300;
    world.RunFrames(1);
    EXPECT_EQ(Controller().stars, 3);
    for (const auto& marker : Controller().starsObject)
        EXPECT_TRUE(marker->activeSelf());
    // The extra frames leave time for the clips and would reveal one that is played again while
    // the score stays above its threshold.
    world.RunFrames(5);
    EXPECT_EQ(Played("star"), (std::vector<std::string>{"star0", "star1", "star2"})) << "each clip once";
}

TEST_F(ScoreAndStarsTest, TheBarFillsWithTheScoreUpToFullAndPlacesItsMarkers) {
    Play();
    // A full value of 50 differs from the top threshold of 300, so the fill must be scaled and
    // cannot simply copy the score.
    ProgressBarScript& bar = Bar(200, 50);
    // Thresholds 100/200/300: the markers sit at a third and two thirds of the bar.
    engine::Vector3 first = bar.transform().Find("Star1")->localPosition();
    engine::Vector3 second = bar.transform().Find("Star2")->localPosition();
    // Positions count from the middle of the bar, hence minus half the width: 200 * 33 / 100 - 100
    // = -34 for the first marker and 200 * 66 / 100 - 100 = 32 for the second.
    EXPECT_FLOAT_EQ(first.x, 200 * 33 / 100.0f - 100);
    EXPECT_FLOAT_EQ(second.x, 200 * 66 / 100.0f - 100);
    EXPECT_FLOAT_EQ(first.y, 7);
    EXPECT_FLOAT_EQ(first.z, 0);
    struct Case {
        int score;
        float value;
    };
    // The value is score / 300 * 50: 150 gives 25 and 300 gives 50, and 900 is held at 50.
    for (const Case& c : {Case{0, 0}, Case{150, 25}, Case{300, 50}, Case{900, 50}}) {
        mainscript::score = c.score;
        world.RunFrames(1);
        EXPECT_NEAR(bar.slider->value(), c.value, 1e-3f) << c.score;
    }
}

TEST_F(ScoreAndStarsTest, AWinBelowTheFirstThresholdStillSavesOneStar) {
    Play(1);
    // With no targets left the level is won without a shot, which keeps the score below the first
    // threshold.
    LevelData::SetTotalTargetCount(0);
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 60 * 20));
    EXPECT_LT(mainscript::score, LevelData::star1);
    // Play names no level number, and the result lands under 42, the number the fixture's level
    // runs as here.
    EXPECT_EQ(world.store().GetInt("Level.042.StarsCount"), 1);
}

TEST_F(ScoreAndStarsTest, ScoreLabelColoursFollowTheFirstMatchingRule) {
    struct Case {
        ItemColor color;
        ItemTypes type;
        Powerups power;
        engine::Color expected;
    };
    using engine::Color;
    // The rows also pin which property counts first. VIOLET gives (41, 178, 255) when Breakable
    // but (193, 58, 196) when Simple, so the type is considered before the plain colour. A random
    // ball with FIRE gets the same (255, 90, 4) as a plain ORANGE one.
    const Case cases[] = {
        {ItemColor::RED, ItemTypes::Simple, Powerups::NONE, Color::FromBytes(255, 61, 130)},
        {ItemColor::YELLOW, ItemTypes::Extra, Powerups::NONE, Color::FromBytes(255, 61, 130)},
        {ItemColor::BLUE, ItemTypes::Simple, Powerups::TRIPLE, Color::FromBytes(254, 205, 36)},
        {ItemColor::GREEN, ItemTypes::Breakable, Powerups::NONE, Color::FromBytes(25, 201, 27)},
        {ItemColor::VIOLET, ItemTypes::Breakable, Powerups::NONE, Color::FromBytes(41, 178, 255)},
        {ItemColor::ORANGE, ItemTypes::Simple, Powerups::NONE, Color::FromBytes(255, 90, 4)},
        {ItemColor::VIOLET, ItemTypes::Simple, Powerups::NONE, Color::FromBytes(193, 58, 196)},
        {ItemColor::random, ItemTypes::Simple, Powerups::FIRE, Color::FromBytes(255, 90, 4)},
        {ItemColor::Unbreakable, ItemTypes::Simple, Powerups::NONE, Color::FromBytes(255, 0, 0)},
    };
    Ball& ball = world.CreateGameObject("ball").AddComponent<Ball>();
    for (const Case& c : cases) {
        ItemKind kind(nullptr, c.color, c.type);
        kind.powerUp = c.power;
        ball.setItemKind(&kind);
        EXPECT_EQ(ball.GetScoreColor(), c.expected) << ToString(c.color) << " " << ToString(c.type);
    }
}

class WindowsTest : public ::testing::Test {
protected:
    // The language pack is static state, so it is reset before and after each test to keep one
    // test's language out of the next.
    WindowsTest() { QuillonGames::LanguagePack::Reset(); }
    ~WindowsTest() override { QuillonGames::LanguagePack::Reset(); }
    engine::UiText& Label(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent).AddComponent<engine::UiText>();
    }
    engine::World world;
};

TEST_F(WindowsTest, TheCompleteWindowShowsTheStarsAndCountsScoreAndRewardUp) {
    mainscript::score = 1234;
    mainscript::reward = 3;
    engine::GameObject& window = world.CreateGameObject("MenuComplete");
    // Inactive while its fields are filled in, because activation already touches the stars: they
    // are created visible and must be hidden right after it.
    window.SetActive(false);
    auto& menu = window.AddComponent<MenuComplete>();
    menu.score = &Label("Score", &window.transform());
    menu.reward = &Label("Reward", &window.transform());
    for (auto& star : menu.stars) {
        star = &world.CreateGameObject("Star", &window.transform());
    }
    window.SetActive(true);
    EXPECT_FALSE(menu.stars[0]->activeSelf()) << "hidden when shown";
    // No animation runs in this bare window, so the call that starts the counting is made by hand.
    menu.OnAnimationFinished();
    std::string scoreWord = QuillonGames::LanguagePack::GetTranslatedString("TID_SCORE") + ": ";
    std::string rewardWord = QuillonGames::LanguagePack::GetTranslatedString("TID_REWARD") + ": ";
    std::vector<std::string> scores, rewards;
    // Records a text only when it differs from the last one, so the test fixes the sequence of
    // values but not the frame each appears in. The score climbs by 500 and stops at the exact
    // total, 0, 500, 1000, 1234, while the reward climbs by 1.
    for (int frame = 0; frame < 10; ++frame) {
        if (scores.empty() || scores.back() != menu.score->text) scores.push_back(menu.score->text);
        if (rewards.empty() || rewards.back() != menu.reward->text) rewards.push_back(menu.reward->text);
        world.Frame();
    }
    EXPECT_EQ(scores, (std::vector<std::string>{scoreWord + "0", scoreWord + "500", scoreWord + "1000",
                                                scoreWord + "1234"}));
    EXPECT_EQ(rewards, (std::vector<std::string>{rewardWord + "0", rewardWord + "1", rewardWord + "2",
                                                 rewardWord + "3"}));
}

TEST_F(WindowsTest, LevelButtonsOpenAfterAScoredLevelAndShowTheirStars) {
    struct Case {
        int previousScore;
        int stars;
        bool open;
    };
    for (const Case& c : {Case{0, 0, false}, Case{120, 2, true}, Case{50, 3, true}}) {
        // Level 5 opens on the score of level 4: 0 keeps it locked, 50 is enough. Its own stars
        // come from a separate key and do not decide the lock.
        world.store().SetInt("Score4", c.previousScore);
        world.store().SetInt("Level.005.StarsCount", c.stars);
        engine::GameObject& button = world.CreateGameObject("Level5");
        button.SetActive(false);
        // The leading colons pick the button component rather than the fixture's level-text helper
        // of the same name.
        auto& level = button.AddComponent<::Level>();
        level.number = 5;
        level.label = &Label("Label", &button.transform());
        level.lockimage = &world.CreateGameObject("Lock", &button.transform());
        // Stars start hidden, so each one found visible later was switched on by the button.
        for (int i = 1; i <= 3; ++i)
            world.CreateGameObject(fmt::format("Star{}", i), &button.transform()).SetActive(false);
        button.SetActive(true);
        world.Frame();
        EXPECT_EQ(level.lockimage->activeSelf(), !c.open) << c.previousScore;
        EXPECT_EQ(level.label->text, c.open ? "5" : "");
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(button.transform().Find(fmt::format("Star{}", i))->gameObject().activeSelf(),
                      i <= c.stars);
        // Removed at once so that the next row does not meet a second object called Level5.
        world.DestroyImmediate(button);
    }
}

TEST_F(WindowsTest, ThePerfectBannerShowsAPraiseForTwoSeconds) {
    engine::GameObject& banner = world.CreateGameObject("Perfect");
    banner.SetActive(false);
    Label("Text", &banner.transform());
    // With a single id in the list, the praise shown is known in advance.
    banner.AddComponent<Perfect>().ids = {"TID_PERFECT_1"};
    banner.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(banner.GetComponentInChildren<engine::UiText>()->text,
              QuillonGames::LanguagePack::GetTranslatedString("TID_PERFECT_1"));
    // At 60 frames a second, two seconds are 120 frames: after 2 + 115 = 117 the banner must still
    // be visible, and ten frames later, at 127, it must be gone.
    world.RunFrames(115);
    EXPECT_TRUE(banner.activeSelf());
    world.RunFrames(10);
    EXPECT_FALSE(banner.activeSelf());
}

} // namespace
