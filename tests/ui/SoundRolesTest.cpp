// Sound roles played where the game meets them, through the real game scene and its templates:
// a landing cub knocks, a grown leaf rustles, a frozen bubble thaws with the ice sound; the music
// and sound switches stored in the profile are in force when each scene starts, and the settings
// switches show their off pictures from the stored values.

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "rules/Cub.h"
#include "shooting/BoardPlayFixture.h"
#include "ui/AudioSettingsUI.h"
#include "ui/SoundBase.h"

namespace {

using namespace boardplay;

constexpr int kFrozen = kRock + 1; // after the obstacles: thaws into a bubble of a palette colour

class SoundRolesTest : public BoardPlay {
protected:
    SoundRolesTest() {
        nlohmann::json catalogue = nlohmann::json::parse(CatalogueWithObstacles());
        catalogue["items"].push_back({{"sprite", "frozen"},
                                      {"color", "BLUE"},
                                      {"itemType", "Breakable"},
                                      {"appearBallAfterDestroyNum", kAnySimple}});
        auto error = LevelEditorBase::THIS->LoadFromJson(catalogue.dump());
        EXPECT_FALSE(error) << *error;
    }
    int Played(const std::string& clip) { return world.audio().recording()->Count(clip); }
};

TEST_F(SoundRolesTest, ALandingCubKnocksOnceAndOnlyWhenItLands) {
    Play(Row("1 1 2 2 1 1 2 2 1 1 7"));
    engine::GameObject& figure = *world.Instantiate("Prefabs/Cub", {-1.0f, 3.0f, 0});
    Cub& cub = *figure.GetComponent<Cub>();
    const int before = Played("hit");
    world.RunFrames(60);
    EXPECT_EQ(Played("hit"), before) << "still falling";
    ASSERT_TRUE(world.RunUntil([&] { return cub.landed(); }, 600));
    world.Frame();
    EXPECT_EQ(Played("hit"), before + 1);
}

TEST_F(SoundRolesTest, AGrownLeafRustlesWithTheFirstSwish) {
    Play(Row("1 1 2 2 1 1 2 2 1 1 7"));
    const int before = Played("swish_0");
    world.Instantiate("Particles/Leaf", {0, 0, 0});
    world.RunFrames(5);
    EXPECT_EQ(Played("swish_0"), before) << "still growing";
    world.RunFrames(20);
    EXPECT_EQ(Played("swish_0"), before + 1);
}

TEST_F(SoundRolesTest, AFrozenBubbleThawsWithTheIceSoundAndWoodCracksWithout) {
    Play(Row("1 " + std::to_string(kFrozen) + " 1 " + std::to_string(kWood2) + " 2 4 2 4 2 4 7"));
    Ball& shot = Place(1, 0, kGreen);
    shot.CheckNearBreakable();
    EXPECT_EQ(Played("hitIce"), 1) << "the frozen bubble thawed";
    ASSERT_NE(Cell(0, 1).Busy(), nullptr);
    EXPECT_NE(Cell(0, 1).Busy()->itemKind()->itemType, ItemTypes::Breakable);

    Ball& next = Place(1, 2, kGreen);
    next.CheckNearBreakable();
    EXPECT_EQ(Cell(0, 3).Busy()->itemKind()->sprite, Kind(kWood1).sprite) << "the wood cracked";
    EXPECT_EQ(Played("hitIce"), 1);
}

// The stored switches, as the profile keeps them, are in force the moment each scene starts.
TEST_F(SoundRolesTest, StoredSwitchesAreAppliedWhenEachSceneStarts) {
    struct Case {
        int sound;
        float music;
    };
    for (Case c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{0, 1.0f}}) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Music " + std::to_string(c.music));
        world.store().SetInt("Lauched", 1);
        world.store().SetInt("Sound", c.sound);
        world.store().SetFloat("Music", c.music);
        for (const char* scene : {"map", "game"}) {
            SCOPED_TRACE(scene);
            world.LoadSceneNow(scene);
            world.Frame();
            EXPECT_EQ(SoundBase::Instance()->audioSource->volume(), static_cast<float>(c.sound));
            EXPECT_EQ(world.Find("Music")->GetComponent<engine::AudioSource>()->volume(), c.music);
        }
        EXPECT_EQ(world.audio().mixer().GetFloat("soundVolume"), SoundBase::MixerDecibels(c.sound != 0));
    }
}

TEST_F(SoundRolesTest, SettingsSwitchesShowTheirOffPictureFromTheStoredValues) {
    struct Case {
        const char* name;
        int sound;
        float music;
        bool offShown;
        std::optional<float> mixer;
    };
    const Case cases[] = {
        {"MusicOn", 1, 0.0f, true, std::nullopt}, {"MusicOn", 0, 1.0f, false, std::nullopt},
        {"SoundOn", 0, 1.0f, true, -80.0f},       {"SoundOn", 1, 0.0f, false, 1.0f},
        {"Other", 0, 0.0f, false, std::nullopt}, // not a switch it knows: it leaves the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioMixer fresh;
        world.audio().mixer() = fresh;
        world.store().SetInt("Sound", c.sound);
        world.store().SetFloat("Music", c.music);
        engine::GameObject& toggle = world.CreateGameObject(c.name);
        toggle.SetActive(false);
        engine::GameObject& off = world.CreateGameObject("Off", &toggle.transform());
        off.SetActive(false);
        toggle.AddComponent<AudioSettingsUI>();
        toggle.SetActive(true);
        EXPECT_EQ(off.activeSelf(), c.offShown);
        EXPECT_EQ(world.audio().mixer().GetFloat("soundVolume"), c.mixer);
        world.Destroy(toggle);
        world.Frame();
    }
}

} // namespace
