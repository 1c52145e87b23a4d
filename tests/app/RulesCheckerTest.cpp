// The rules checker on the real game scene: each rule is broken on purpose, by hand, and the
// checker names it with its frame. (That every rule holds in play is what the autoplay and the
// scripted-pointer tests prove; here the checker proves it would notice.)

#include "shooting/ShotFixture.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/RulesChecker.h"
#include "progress/InitScript.h"

using namespace gameworld;

namespace {

class RulesCheckerTest : public ShotWorld {
protected:
    void PlayALevel() { Play(Level(2, 3, Rows(2, kBlue) + "7 3 3 0 0 0 0 0 0 0 0\n", 10)); }
};

TEST_F(RulesCheckerTest, EachBrokenRuleIsNamedWithItsFrame) {
    struct Case {
        const char* rule;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"one bubble per cell", [this] { Cell(1, 5).setBusy(Cell(0, 5).Busy()); }},
        {"bubbles stay in the field",
         [this] {
             Ball* ball = Cell(0, 0).Busy();
             ball->StartFall();
             // A falling bubble off the field leaves play; one that somehow is not falling stays.
             ball->falling = false;
             ball->transform().setPosition({8, 0, 0});
         }},
        {"moves", [] { LevelData::SetLimitAmount(LevelData::LimitAmount() + 3); }},
        {"one move per shot",
         [this] {
             Shoot(CellPoint(3, 5));
             LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
         }},
        {"no play after the end",
         [] {
             GameEvent::SetStatus(GameState::GameOver);
             GameEvent::SetStatus(GameState::Playing);
         }},
        {"a shot is resolved by its own result",
         [this] {
             Shoot(CellPoint(3, 5));
             world.RunFrames(3);
             GameEvent::SetStatus(GameState::Playing);
         }},
        {"the launcher is loaded",
         [this] {
             Square::waitForAnim = true;
             world.Destroy(Loaded()->gameObject());
         }},
        {"the goal wins",
         [this] {
             Controller().setEnabled(false);
             LevelData::AddTargetCount(LevelData::GetTotalTargetCount());
         }},
        {"the win is saved",
         [] {
             mainscript::score += 10;
             GameEvent::SetStatus(GameState::WinMenu);
         }},
        {"the score", [] { mainscript::score += 7; }},
    };
    ByHand();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        PlayALevel();
        RulesChecker caseChecker(world);
        world.RunFrames(3);
        ASSERT_EQ(caseChecker.Broken(), "") << "the level plays clean until it is broken";
        c.breakIt();
        world.RunFrames(90);
        const std::string broken = caseChecker.Broken();
        EXPECT_TRUE(broken.starts_with(std::string(c.rule) + ": ")) << broken;
        EXPECT_NE(broken.find("(frame "), std::string::npos) << broken;
        Square::waitForAnim = false;
        world.LoadSceneNow("map");
    }
}

// The result line carries the broken rule only from a checked run, escaped as JSON.
TEST(RulesCheckerResult, TheResultLineCarriesTheBrokenRuleOnlyWhenChecked) {
    AutoplayResult result;
    EXPECT_EQ(nlohmann::json::parse(result.ToJson()).count("rule_broken"), 0u);
    result.ruleBroken = "";
    EXPECT_EQ(nlohmann::json::parse(result.ToJson())["rule_broken"], "");
    result.ruleBroken = R"(the score: a "quoted" \ detail (frame 3))";
    EXPECT_EQ(nlohmann::json::parse(result.ToJson())["rule_broken"], *result.ruleBroken);
}

} // namespace
