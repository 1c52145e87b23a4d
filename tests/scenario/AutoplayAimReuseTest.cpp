// The bot predicts where its aims land once per board: the swap check and the aim after it share
// one prediction while nothing the aim lines can meet moved, came or went. Whatever it reuses,
// it aims exactly as a bot that predicts afresh.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayControls.h"
#include "app/GameTemplates.h"
#include "app/Scenes.h"
#include "board/Layers.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/mainscript.h"

namespace {

class AutoplayAimReuseTest : public ::testing::Test {
protected:
    AutoplayAimReuseTest() {
        LevelData::Reset();
        RegisterScenes(world);
    }
    ~AutoplayAimReuseTest() override {
        LevelData::Reset();
        BoostVariables::ResetBoosts();
    }

    bool ReadyToShoot() const {
        mainscript* controller = mainscript::Instance();
        Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
        return GameEvent::Status() == GameState::Playing && controller && !controller->newBall &&
               !controller->newBall2 && loaded && loaded->newBall && !loaded->setTarget &&
               !Square::waitForAnim;
    }
    /// Runs frames until a shot may go and has been possible for as long as the bot waits.
    void Settle() {
        int ready = 0;
        for (int frame = 0; frame < 1200 && ready < 20; ++frame) {
            if (!controls.FinishTap()) controls.AnswerTutorial();
            world.Frame();
            ready = ReadyToShoot() ? ready + 1 : 0;
        }
        ASSERT_GE(ready, 20) << "state " << static_cast<int>(GameEvent::Status());
    }
    void Open(int level) {
        world.store().SetInt("OpenLevel", level);
        world.store().Save();
        world.LoadSceneNow("game");
        Settle();
    }
    ItemColor Loaded() const { return mainscript::Instance()->lauchingBall->itemKind()->color; }
    /// The board bubble lowest down: many aim lines end on it.
    Ball* LowestBubble() const {
        Ball* lowest = nullptr;
        for (const auto& cell : creatorBall::Instance()->squares)
            if (Ball* b = cell ? cell->Busy() : nullptr; b && !b->falling)
                if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b;
        return lowest;
    }
    /// A bubble falling off the board, `offset` from the launcher.
    void Falling(engine::Vector3 offset) {
        engine::GameObject* bubble = world.Instantiate(templates::kBubble, DrawLine::waypoints[0] + offset);
        ASSERT_NE(bubble, nullptr);
        bubble->setLayer(Layers::Falling);
    }

    engine::LogCapture log;
    engine::World world;
    engine::Random random{7};
    AutoplayControls controls{world, random};
};

void ExpectSamePlan(const std::optional<Autoplay::Plan>& a, const std::optional<Autoplay::Plan>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_EQ(a->touch, b->touch);
    EXPECT_EQ(a->landing, b->landing);
    EXPECT_EQ(a->value, b->value);
}

} // namespace

// Between one aim and the next the scene changes (or does not): an aim is cast again when
// something its line may meet changed, or, for a line that bent at a wall, anything on the board
// or the guide's last line; a line that ended on a bubble with nothing changed on the way only
// has its landing beside that bubble worked out again. All are cast again when the aim lines
// start or point elsewhere. The aim is always the one a new bot chooses.
TEST_F(AutoplayAimReuseTest, AimsArePredictedAfreshWhenWhatTheirLinesMeetChanged) {
    enum class Again { None, Some, All };
    struct Case {
        const char* change;
        std::function<void()> apply;
        Again again;
    };
    const Case cases[] = {
        {"nothing", [] {}, Again::None},
        {"the launcher's two bubbles swapped with the swap button",
         [&] {
             ItemColor before = Loaded();
             ASSERT_TRUE(controls.TapSwap());
             Settle();
             EXPECT_NE(Loaded(), before) << "level 10 with this seed loads two colours";
         },
         Again::None},
        {"a board bubble moved by a hair",
         [&] {
             engine::Transform& t = LowestBubble()->transform();
             t.setPosition(t.position() + engine::Vector3{0.001f, 0, 0});
         },
         Again::Some},
        {"a board bubble gone",
         [&] {
             world.Destroy(LowestBubble()->gameObject());
             world.Frame();
         },
         Again::Some},
        {"a falling bubble across the aim lines",
         [&] {
             Falling({-2.5f, 1.5f, 0}); // on the lines that bend at the left wall
         },
         Again::Some},
        {"a falling bubble below the launcher",
         [&] {
             Falling({0, -2.5f, 0});
         },
         Again::None},
        {"the guide's last line drawn on the other side", [] { DrawLine::waypoints[1].x *= -1; },
         Again::Some},
        {"the lowest aim raised", [] { mainscript::Instance()->lowerLineAngle += 0.01f; }, Again::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Open(10);
        Autoplay bot(world);
        std::optional<Autoplay::Plan> first = bot.ChooseAim();
        ASSERT_TRUE(first.has_value());
        long before = bot.aimsPredicted();
        c.apply();
        std::optional<Autoplay::Plan> second = bot.ChooseAim();
        long again = bot.aimsPredicted() - before;
        Autoplay fresh(world);
        ExpectSamePlan(second, fresh.ChooseAim());
        long all = fresh.aimsPredicted();
        // Each colour values the landings in its own way: every colour's aim is the fresh one.
        for (int colour = 1; colour <= 6; ++colour) {
            SCOPED_TRACE(colour);
            ExpectSamePlan(bot.ChooseAim(static_cast<ItemColor>(colour)),
                           fresh.ChooseAim(static_cast<ItemColor>(colour)));
        }
        EXPECT_EQ(fresh.aimsPredicted(), all) << "the colours share one prediction";
        ASSERT_GT(all, 200);
        switch (c.again) {
        case Again::None:
            EXPECT_EQ(again, 0);
            break;
        case Again::Some:
            EXPECT_GT(again, 0);
            EXPECT_LT(again, all);
            break;
        case Again::All:
            EXPECT_EQ(again, all);
            break;
        }
    }
}
