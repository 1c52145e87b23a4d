// The looks of the shipped catalogue in the real game scene: the extra visual of each kind, the
// power-ups' glow kept only in the launcher, the caged cub's blink and rock, and a wooden bubble
// cracking into its successor before it bursts.

#include <gtest/gtest.h>

#include <map>

#include "app/BubbleLookTemplates.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

namespace {

// Indices of the shipped catalogue (tests/board/CatalogueAssetTest.cpp pins them).
constexpr int kBlue = 1, kGreen = 2, kCubBlue = 8, kFire = 15, kGrow = 16, kWater = 17, kTriple = 18,
              kWood = 19;

// Each number is followed by a space and the last space becomes the line end: {1, 2} gives "1 2 "
// and then "1 2\n". The list must not be empty, since back() needs a character.
std::string Row(std::initializer_list<int> cells) {
    std::string row;
    for (int v : cells)
        row += std::to_string(v) + " ";
    row.back() = '\n';
    return row;
}

// Runs the registered game scene on a level written by the test. Play has to come first in tests
// that use the board or the launcher, because the accessors look up objects that the scene
// creates.
class CatalogueLooks : public ::testing::Test {
protected:
    // Level data and boosts are static and outlive a test, so they are cleared before the scenes
    // are registered; the destructor clears the level data again for whatever runs next.
    CatalogueLooks() {
        LevelData::Reset();
        BoostVariables::ResetBoosts();
        RegisterScenes(world);
    }
    ~CatalogueLooks() override { LevelData::Reset(); }

    // The real game scene, with the shipped catalogue, on a one-row board.
    void Play(const std::string& row) {
        // The number in the asset name must equal the stored OpenLevel, or the scene would look
        // for another level.
        world.assets().AddText("Levels/900", "MODE 2\nSIZE 11/14\nLIMIT 0/30\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
                                             "POWERUPS 1/1/1/1\n" +
                                                 row);
        world.store().SetInt("OpenLevel", 900);
        world.LoadSceneNow("game");
        // Ready means three things at once: the launcher holds a bubble, that bubble is marked
        // newBall, and the game is in Playing. A failed assertion leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(world.RunUntil([this] { return Loaded() && Loaded()->newBall && Playing(); }, 1200));
        world.RunFrames(2);
    }
    bool Playing() { return GameEvent::Instance()->GameStatus() == GameState::Playing; }
    // Null while the scene has no launcher slot or the slot is empty, so the waiting loops can
    // call it at any moment.
    Ball* Loaded() {
        engine::GameObject* slot = world.Find("boxCatapult");
        return slot ? slot->GetComponent<Square>()->Busy() : nullptr;
    }
    // The board bubble of row 0 at a column.
    Ball* At(int col) {
        // Null for a missing cell as well as for an empty one.
        Square* cell = creatorBall::Instance()->GetSquare(0, col);
        return cell ? cell->Busy() : nullptr;
    }
    // An extra visual is named after its template, slashes and all, so it is looked up by name.
    engine::Transform* Visual(Ball& ball, const std::string& name) {
        for (engine::Transform* child : ball.transform().children())
            if (child->gameObject().name() == name) return child;
        return nullptr;
    }
    // Shoots up the middle and notes, by name, the effects that showed up while the shot resolved.
    void ShootStraightUp() {
        seen.clear();
        // Input takes screen positions, so the world point above the launcher is converted through
        // the camera.
        engine::Vector2 aim = world.mainCamera()->WorldToScreenPoint({0, 4, 0}).xy();
        world.input().MouseMove(aim);
        world.input().MouseDown(aim);
        world.RunFrames(3);
        world.input().MouseUp(aim);
        // One frame lets the release take effect; otherwise the loop below could still see the
        // bubble waiting to be shot and stop at once.
        world.RunFrames(1);
        for (int frame = 0; frame < 900 && !(Playing() && Loaded() && Loaded()->newBall); ++frame) {
            world.Frame();
            // Effects vanish by themselves, so they are sampled after each frame. The stored value
            // is the highest number present at the same time, not the total spawned: two crack
            // effects one after the other still give 1.
            for (const char* name : {templates::kWoodCrack, templates::kWoodBurst})
                seen[name] = std::max(seen[name], Count(name));
        }
        world.RunFrames(5);
    }
    int Count(const std::string& name) {
        int n = 0;
        // Objects on their way out are skipped, so an effect counts as gone as soon as it is
        // marked for destruction.
        for (engine::GameObject* object : world.AllObjects())
            n += object->name() == name && !object->destroying();
        return n;
    }

    engine::LogCapture log;
    engine::World world;
    std::map<std::string, int> seen;
};

} // namespace

TEST_F(CatalogueLooks, EveryVisualAndEffectTheCatalogueNamesIsATemplate) {
    // No scene is needed here: the catalogue is loaded on a bare object and its names are looked
    // up among the registered templates.
    engine::GameObject& holder = world.CreateGameObject("LevelEditorBase");
    auto& catalogue = holder.AddComponent<LevelEditorBase>();
    ASSERT_TRUE(catalogue.LoadCatalogue(world.assets()));
    int named = 0;
    for (size_t i = 0; i < catalogue.items.size(); ++i)
        for (const std::string& name : {catalogue.items[i].prefab, catalogue.items[i].onDestroyEffect}) {
            if (name.empty()) continue;
            ++named;
            EXPECT_TRUE(world.templates().Has(name)) << "entry " << i << " names " << name;
        }
    // Keeps the test from passing on a catalogue whose names were all read as empty, since those
    // are skipped above.
    EXPECT_GE(named, 17) << "the pops, the cages, the power-ups, wood, ice, rock and the centre";
}

TEST_F(CatalogueLooks, BoardBubblesWearTheirKindsVisualAndOnlyTheLaunchersPowerUpKeepsItsGlow) {
    // Special kinds take the even columns 0 to 8 with plain colours between them, and the column
    // numbers in the table below refer to this row.
    Play(Row({kCubBlue, kBlue, kFire, kGreen, kGrow, kBlue, kWater, kGreen, kTriple, kBlue, kGreen}));
    ASSERT_TRUE(At(0) && At(2) && At(4) && At(6) && At(8));
    engine::Transform* cage = Visual(*At(0), templates::kCubInBubble);
    ASSERT_NE(cage, nullptr);
    EXPECT_NE(cage->Find("Lids"), nullptr);
    const std::pair<int, const char*> powers[] = {{2, templates::kFireAura},
                                                  {4, templates::kGrowAura},
                                                  {6, templates::kWaterAura},
                                                  {8, templates::kTripleAura}};
    for (const auto& [col, aura] : powers) {
        engine::Transform* sparkles = Visual(*At(col), aura);
        ASSERT_NE(sparkles, nullptr) << aura;
        EXPECT_EQ(sparkles->Find("Glow"), nullptr)
            << aura << ": the glow marks only the bubble about to be shot";
    }
    EXPECT_EQ(Visual(*At(1), templates::kCubInBubble), nullptr) << "a plain bubble wears nothing";
    // The angle is noted and compared ten frames later; any change proves the turning, whatever
    // its speed.
    float turned = Visual(*At(2), templates::kFireAura)->localRotation();
    ASSERT_NE(Loaded(), nullptr);
    world.RunFrames(10);
    EXPECT_NE(Visual(*At(2), templates::kFireAura)->localRotation(), turned) << "the sparkles circle";

    mainscript::Instance()->SetPower(Powerups::FIRE);
    // The same two frames after which the board's glows were already gone, so a glow still present
    // here has been kept and is not merely awaiting removal.
    world.RunFrames(2);
    engine::Transform* launcherAura = Visual(*Loaded(), templates::kFireAura);
    ASSERT_NE(launcherAura, nullptr);
    EXPECT_NE(launcherAura->Find("Glow"), nullptr);
}

TEST_F(CatalogueLooks, ACagedCubBlinksAndDozesNowAndThenWithoutItsBubbleMoving) {
    Play(Row({kBlue, kBlue, kGreen, kGreen, kBlue, kCubBlue, kBlue, kGreen, kGreen, kBlue, kBlue}));
    Ball* cub = At(5);
    ASSERT_NE(cub, nullptr);
    ASSERT_NE(Visual(*cub, templates::kCubInBubble), nullptr);
    engine::Transform* lids = Visual(*cub, templates::kCubInBubble)->Find("Lids");
    auto* closed = lids->gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::Vector3 place = cub->transform().position();
    int closings = 0, longest = 0, run = 0;
    bool still = true;
    // Both idles come at least once within 30 s.
    for (int frame = 0; frame < 31 * 60; ++frame) {
        world.Frame();
        // Length of the current stretch of closed lids. A closing is counted when it reaches 1, so
        // the frames open, closed, closed, open, closed give 2 closings and a longest stretch of
        // 2.
        run = closed->enabled() ? run + 1 : 0;
        closings += run == 1;
        longest = std::max(longest, run);
        // Its contact area must stay on its cell, so the bubble neither moves nor turns.
        still = still && cub->transform().rotation() == 0.0f && cub->transform().position() == place;
    }
    EXPECT_GE(closings, 3) << "a blink closes the eyes twice, a doze once";
    EXPECT_GE(longest, 30) << "a doze keeps them shut for a while";
    EXPECT_TRUE(still);
    EXPECT_FALSE(closed->enabled());
}

TEST_F(CatalogueLooks, AWoodenBubbleCracksIntoItsSuccessorThenBursts) {
    // The wood sits in the middle column, where a shot straight up meets it.
    Play(Row({kCubBlue, kGreen, kBlue, kGreen, kBlue, kWood, kGreen, kBlue, kGreen, kBlue, kGreen}));
    Ball* wood = At(5);
    ASSERT_NE(wood, nullptr);
    ASSERT_EQ(wood->itemKind()->spriteName, "wood_2");
    ShootStraightUp();
    // Compares addresses: cracking must change the kind of the same bubble, not put a new one in
    // the cell.
    ASSERT_EQ(At(5), wood) << "a crack leaves the bubble in its cell";
    EXPECT_EQ(wood->itemKind()->spriteName, "wood_1");
    // The picture has to change together with the kind, not just the kind's name.
    EXPECT_EQ(wood->renderer()->sprite, wood->itemKind()->sprite);
    EXPECT_EQ(seen[templates::kWoodCrack], 1) << "the crack shows";
    EXPECT_EQ(seen[templates::kWoodBurst], 0);
    world.RunFrames(60);
    EXPECT_EQ(Count(templates::kWoodCrack), 0) << "and goes";
    ShootStraightUp();
    // The old pointer is only compared here, not dereferenced, because the bubble may be gone. An
    // empty cell satisfies the check too.
    EXPECT_NE(At(5), wood) << "the second crack breaks it";
    // Each shot clears the record first, so this burst belongs to the second shot.
    EXPECT_EQ(seen[templates::kWoodBurst], 1);
}
