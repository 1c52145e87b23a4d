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
    Ball* BoardBubble() const {
        for (const auto& cell : creatorBall::Instance()->squares)
            if (cell && cell->Busy() && !cell->Busy()->falling) return cell->Busy();
        return nullptr;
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

// Between the swap check and the aim the scene changes (or does not): each change that may alter
// where an aim lands has the aims predicted afresh; the aim is always the one a new bot chooses.
TEST_F(AutoplayAimReuseTest, AimsArePredictedAfreshWhenWhatTheLinesMeetChanged) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool reused;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"the launcher's two bubbles swapped with the swap button",
         [&] {
             ItemColor before = Loaded();
             ASSERT_TRUE(controls.TapSwap());
             Settle();
             EXPECT_NE(Loaded(), before) << "level 10 with this seed loads two colours";
         },
         true},
        {"a board bubble moved by a hair",
         [&] {
             engine::Transform& t = BoardBubble()->transform();
             t.setPosition(t.position() + engine::Vector3{0.001f, 0, 0});
         },
         false},
        {"a board bubble gone",
         [&] {
             world.Destroy(BoardBubble()->gameObject());
             world.Frame();
         },
         false},
        {"a falling bubble across the aim lines",
         [&] {
             Falling({0, 3, 0});
         },
         false},
        {"a falling bubble below the launcher",
         [&] {
             Falling({0, -2.5f, 0});
         },
         true},
        {"the guide's last line drawn on the other side", [] { DrawLine::waypoints[1].x *= -1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Open(10);
        Autoplay bot(world);
        std::optional<Autoplay::Plan> first = bot.ChooseAim();
        ASSERT_TRUE(first.has_value());
        ASSERT_EQ(bot.predictions(), 1);
        c.apply();
        std::optional<Autoplay::Plan> second = bot.ChooseAim();
        EXPECT_EQ(bot.predictions(), c.reused ? 1 : 2);
        Autoplay fresh(world);
        ExpectSamePlan(second, fresh.ChooseAim());
        EXPECT_EQ(fresh.predictions(), 1);
    }
}
