#pragma once
// The real game scene, played through scripted input: finger down, aim, release; under the rules
// checker, as every game run of the suite.

#include "app/RulesChecker.h"
#include "board/GameWorldFixture.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "rules/BoostVariables.h"
#include "shooting/ColorManager.h"
#include "shooting/DrawLine.h"
#include "shooting/LinePoint.h"

namespace gameworld {

class ShotWorld : public GameWorld {
protected:
    ShotWorld() { BoostVariables::ResetBoosts(); }
    explicit ShotWorld(engine::WorldConfig config) : GameWorld(std::move(config)) {
        BoostVariables::ResetBoosts();
    }
    ~ShotWorld() override {
        if (!byHand_) {
            EXPECT_EQ(checker.Broken(), "") << "a game played as a player plays breaks no rule";
        }
        BoostVariables::ResetBoosts();
    }

    /// The test sets the game's state by hand, as no player can: the checker's verdict does not count.
    void ByHand() { byHand_ = true; }

    /// Opens the level and runs until the launcher bubble may be shot.
    void Play(const std::string& levelText) {
        Open(levelText);
        ASSERT_TRUE(world.RunUntil([this] { return Loaded() && Loaded()->newBall; }, 900))
            << "state " << ToString(Status());
        world.RunFrames(2);
        log.Clear();
    }

    mainscript& Controller() { return *mainscript::Instance(); }
    Square& Slot(const char* name) { return *world.Find(name)->GetComponent<Square>(); }
    Ball* Loaded() { return Slot("boxCatapult").Busy(); }
    DrawLine& Guide() { return *world.Find("DrawLine")->GetComponent<DrawLine>(); }

    engine::Vector2 Screen(engine::Vector2 p) {
        return world.mainCamera()->WorldToScreenPoint({p.x, p.y, 0}).xy();
    }
    /// Finger down at a world point; the guide draws in this frame.
    void Press(engine::Vector2 p) {
        world.input().MouseMove(Screen(p));
        world.input().MouseDown(Screen(p));
        world.Frame();
    }
    void MoveTo(engine::Vector2 p) {
        world.input().MouseMove(Screen(p));
        world.Frame();
    }
    void Release(engine::Vector2 p) {
        world.input().MouseMove(Screen(p));
        world.input().MouseUp(Screen(p));
        world.Frame();
    }
    /// The centre of cell (row, col), where a shot aims to land next to it.
    engine::Vector2 CellPoint(int row, int col) { return Cell(row, col).transform().position().xy(); }
    /// Play is open and the launcher loaded.
    bool Ready() { return Status() == GameState::Playing && Loaded() && Loaded()->newBall; }
    /// Waits until the launcher is loaded, gives the bubble a colour and shoots it at `p`.
    Ball* ShootColour(ItemColor colour, engine::Vector2 p) {
        EXPECT_TRUE(world.RunUntil([this] { return Ready(); }, 600)) << ToString(Status());
        Loaded()->GetComponent<ColorManager>()->SetColor(colour);
        return Shoot(p);
    }
    /// Aims at a world point and lets go; returns the bubble that was loaded.
    Ball* Shoot(engine::Vector2 p) {
        Ball* shot = Loaded();
        Press(p);
        Release(p);
        return shot;
    }
    /// Runs physics steps until `done` holds (at most `steps`).
    bool StepUntil(const std::function<bool()>& done, int steps = 300) {
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            world.Frame();
        }
        return done();
    }
    /// Runs frames until one more physics step has run.
    void OneStep() {
        auto steps = world.time().fixedStepCount();
        while (world.time().fixedStepCount() == steps)
            world.Frame();
    }
    /// Puts a shot in flight by hand: at `from`, aimed at `aim`, with the given velocity.
    Ball& Fly(engine::Vector2 from, engine::Vector2 aim, engine::Vector2 velocity) {
        ByHand();
        Ball& shot = *Loaded();
        shot.newBall = false;
        shot.NotSorting = false;
        shot.transform().setPosition({from.x, from.y, 0});
        shot.target = {aim.x, aim.y, 0};
        shot.setTarget = true;
        shot.launched = true;
        shot.rb->setVelocity(velocity);
        if (auto* circle = shot.circleCollider()) circle->setEnabled(true);
        return shot;
    }

    RulesChecker checker{world};

private:
    bool byHand_ = false;
};

} // namespace gameworld
