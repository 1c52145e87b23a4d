/*
 * Checks the lamps that collect destroyed bubbles of one colour and, once full, hand their
 * power-up to the loaded ball. Charging is driven by raising Ball::OnDestroy directly, tapping by
 * OnClick or by simulated mouse input. Play has to come first in the level tests: it waits for
 * open play with a ball in the launcher, since the tests read and change that ball, and then names
 * the clips and clears the sound record.
 */
#include "rules/Lamp.h"
#include "board/GameWorldFixture.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "ui/SoundBase.h"

using namespace gameworld;

namespace {

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    return clip;
}

class LampTest : public GameWorld {
protected:
    // Each switch turns one lamp on or off; the first belongs to FIRE, as "0/1/1/1" hides that
    // lamp and leaves GROW visible.
    void Play(const std::string& switches = "1/1/1/1") {
        Open(Level(2, 3, "POWERUPS " + switches + "\n" + Rows(2, kBlue) + std::to_string(kCub) + "\n"));
        RunUntilBoardStill();
        // Both conditions are awaited together because tests dereference the ball in the slot
        // straight away.
        world.RunUntil([this] { return Status() == GameState::Playing && Slot().Busy(); }, 600);
        ASSERT_EQ(Status(), GameState::Playing);
        ASSERT_TRUE(Slot().Busy());
        SoundBase& sound = *SoundBase::Instance();
        sound.powerup_fill = Clip("fill");
        sound.powerup_click = {Clip("click0"), Clip("click1"), Clip("click2"), Clip("click3")};
        world.audio().recording()->played.clear();
    }
    Lamp& LampOf(const char* power) { return *world.Find(std::string("Lamp") + power)->GetComponent<Lamp>(); }
    Square& Slot() { return *world.Find("boxCatapult")->GetComponent<Square>(); }
    int Played(const std::string& clip) { return world.audio().recording()->Count(clip); }
    // Raises only the event, so lamps charge while the bubbles on the board stay where they are.
    static void Destroyed(ItemColor color, int times) {
        for (int i = 0; i < times; ++i)
            Ball::OnDestroy.Raise(color);
    }
    // Sets the fill and the light by hand, without going through the destroy event.
    static void MakeFull(Lamp& lamp) {
        lamp.fillRect->setFillAmount(1);
        lamp.light->SetActive(true);
    }
};

TEST_F(LampTest, FifteenBubblesOfItsColourFillALampExactlyOnce) {
    Play();
    Lamp& lamp = LampOf("FIRE");
    Destroyed(ItemColor::RED, 14);
    // Fourteen of fifteen steps give about 0.933; the tolerance allows for float rounding along
    // the way.
    EXPECT_NEAR(lamp.FillAmount(), 14.0f / 15, 1e-5f);
    EXPECT_FALSE(lamp.light->activeSelf());
    EXPECT_EQ(Played("fill"), 0);

    Destroyed(ItemColor::RED, 1);
    // Fifteen float steps of 1/15 need not add up to exactly 1, so the exact comparison demands a
    // lamp that is truly full, not nearly full.
    EXPECT_EQ(lamp.FillAmount(), 1.0f);
    EXPECT_TRUE(lamp.light->activeSelf());
    EXPECT_EQ(Played("fill"), 1);
    EXPECT_GE(lamp.anim->TriggerCount("Play"), 1);

    // Surplus bubbles must neither push the fill past 1 nor play the fill sound again.
    Destroyed(ItemColor::RED, 3);
    EXPECT_EQ(lamp.FillAmount(), 1.0f);
    EXPECT_EQ(Played("fill"), 1);
}

TEST_F(LampTest, OnlyItsColourDuringPlayChargesALamp) {
    Play();
    Destroyed(ItemColor::ORANGE, 5);
    for (const char* power : {"FIRE", "GROW", "WATER", "TRIPLE"})
        EXPECT_EQ(LampOf(power).FillAmount(), 0.0f) << power;
    // Bubbles also pop during a shot, when the status is BlockedGame, so charging has to work
    // there as well as in Playing; Pause stops it.
    GameEvent::Instance()->SetGameStatus(GameState::BlockedGame);
    Destroyed(ItemColor::BLUE, 1);
    EXPECT_GT(LampOf("WATER").FillAmount(), 0.0f);
    GameEvent::Instance()->SetGameStatus(GameState::Pause);
    Destroyed(ItemColor::RED, 1);
    EXPECT_EQ(LampOf("FIRE").FillAmount(), 0.0f);
}

TEST_F(LampTest, ATapIsRefusedUnlessTheLampIsFullAndTheLauncherReadyInPlay) {
    Play();
    Lamp& lamp = LampOf("FIRE");
    struct Case {
        const char* what;
        GameState state;
        Powerups loaded;
        bool rainbow;
        bool full;
    };
    // Each row breaks exactly one condition for a tap and keeps the others met, so a refusal can
    // be traced to that condition.
    for (const Case& c : {Case{"during a shot", GameState::BlockedGame, Powerups::NONE, false, true},
                          Case{"with a power-up loaded", GameState::Playing, Powerups::WATER, false, true},
                          Case{"with a rainbow loaded", GameState::Playing, Powerups::NONE, true, true},
                          Case{"before it is full", GameState::Playing, Powerups::NONE, false, false}}) {
        Ball& loaded = *Slot().Busy();
        loaded.powerUp = c.loaded;
        loaded.colorBoost = c.rainbow;
        if (c.full)
            MakeFull(lamp);
        else
            lamp.fillRect->setFillAmount(0.5f);
        // No frame runs between this and the checks, so the lamp is judged on exactly the state
        // set here.
        GameEvent::Instance()->SetGameStatus(c.state);
        float before = lamp.FillAmount();
        lamp.OnClick();
        EXPECT_EQ(lamp.FillAmount(), before) << c.what;
        EXPECT_FALSE(lamp.lightningEffect->activeSelf()) << c.what;
        EXPECT_EQ(loaded.powerUp, c.loaded) << c.what;
        // Restores the loaded ball, otherwise the next row would break two conditions at once.
        loaded.powerUp = Powerups::NONE;
        loaded.colorBoost = false;
    }
    EXPECT_EQ(Played("click0"), 0);
}

TEST_F(LampTest, AMouseTapOnAFullLampArmsTheLauncherWithoutShooting) {
    Play();
    Lamp& lamp = LampOf("FIRE");
    MakeFull(lamp);
    Ball& loaded = *Slot().Busy();
    float moves = LevelData::LimitAmount();
    // Moves the fill off the origin so that its return to zero, checked at the end, proves
    // something.
    lamp.fillRect->transform().setLocalPosition({3, 4, 0});

    engine::Vector2 at = lamp.GetComponent<engine::UiRectTransform>()->ScreenRect().center();
    // Press and release get a frame each, so both are processed as separate input.
    world.input().MouseMove(at);
    world.input().MouseDown(at);
    world.Frame();
    world.input().MouseUp(at);
    world.Frame();

    EXPECT_EQ(lamp.FillAmount(), 0.0f);
    EXPECT_EQ(loaded.powerUp, Powerups::FIRE);
    EXPECT_FALSE(lamp.light->activeSelf());
    EXPECT_TRUE(lamp.lightningEffect->activeSelf());
    EXPECT_EQ(Played("click0"), 1);
    EXPECT_EQ(Slot().Busy(), &loaded) << "the release over the lamp fires no shot";
    EXPECT_EQ(LevelData::LimitAmount(), moves);

    world.RunFrames(100);
    EXPECT_EQ(lamp.fillRect->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FALSE(lamp.lightningEffect->activeSelf()) << "the bolt hides once it has played";
}

TEST_F(LampTest, ALampSwitchedOffByTheLevelHidesInItsFirstFrameAndNeverCharges) {
    Play("0/1/1/1");
    // Reached through the canvas transform, because a lookup by name in the world does not return
    // hidden objects.
    Lamp& lamp = *world.Find("LampsCanvas")->transform().Find("LampFIRE")->gameObject().GetComponent<Lamp>();
    EXPECT_FALSE(lamp.gameObject().activeSelf());
    EXPECT_TRUE(LampOf("GROW").gameObject().activeSelf());
    // Fifteen would fill a lamp that is switched on.
    Destroyed(ItemColor::RED, 15);
    EXPECT_EQ(lamp.FillAmount(), 0.0f);
}

TEST_F(LampTest, ALampWithoutAColourSaysSo) {
    // No frame is run, so the error has to be logged while the component is being added.
    world.CreateGameObject("lamp").AddComponent<Lamp>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "lamp's color not defined"));
}

} // namespace
