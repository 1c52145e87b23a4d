/*
 * Checks which background picture belongs to a level, first on a bare Background component and
 * then in the registered game scene. The level number travels through the settings store into the
 * controller, and the background takes its choice from there, so the store is filled before the
 * controller or scene is created. Each case builds its own World, which keeps one controller from
 * leaking into the next case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Scenes.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "shooting/Background.h"
#include "shooting/mainscript.h"

using namespace engine;

namespace {

// A one-pixel sprite is enough, since the tests tell pictures apart by name.
std::shared_ptr<const Sprite> Picture(const char* name) {
    return std::make_shared<Sprite>(name, 1, 1, std::vector<std::uint32_t>{0});
}

// The background image of a scene whose controller plays `level`, shown after its pictures are set.
UiImage& ShowBackground(World& world, std::shared_ptr<const Sprite> initial) {
    auto& object = world.CreateGameObject("Background");
    // Kept inactive while it is put together, so that Background does not start with an empty
    // picture list. The returned image belongs to the world and must not be used after it.
    object.SetActive(false);
    auto& image = object.AddComponent<UiImage>();
    image.sprite = std::move(initial);
    object.AddComponent<Background>().pictures = {Picture("forest"), Picture("beach"), Picture("snow")};
    object.SetActive(true);
    return image;
}

} // namespace

TEST(Background, EachBlockOfTwentyLevelsHasItsPicture) {
    struct Case {
        int level;
        const char* shown;
    };
    // The cases sit on both sides of each block's edge: the expected index is (level - 1) / 20, so
    // 20 gives 0 and 21 gives 1. Level 61 gives 3, past the three pictures, and the initial one
    // has to stay.
    for (Case c : {Case{1, "forest"}, Case{20, "forest"}, Case{21, "beach"}, Case{40, "beach"},
                   Case{41, "snow"}, Case{60, "snow"}, Case{61, "initial"}}) {
        World world;
        world.store().SetInt("OpenLevel", c.level);
        world.CreateGameObject("main").AddComponent<mainscript>();
        ASSERT_EQ(mainscript::Instance()->currentLevel, c.level);
        UiImage& image = ShowBackground(world, Picture("initial"));
        EXPECT_EQ(image.sprite->Name(), c.shown) << "level " << c.level;
    }
}

TEST(Background, WithoutTheGameControllerTheImageStays) {
    World world;
    // A precondition: a controller surviving from an earlier test would make this one choose a
    // picture.
    ASSERT_EQ(mainscript::Instance(), nullptr);
    UiImage& image = ShowBackground(world, Picture("initial"));
    EXPECT_EQ(image.sprite->Name(), "initial");
}

TEST(Background, TheGameSceneShowsThePictureOfItsLevelsBlock) {
    struct Case {
        int level;
        const char* picture;
    };
    for (Case c : {Case{1, "background_1"}, Case{20, "background_1"}, Case{21, "background_2"},
                   Case{40, "background_2"}, Case{41, "background_3"}}) {
        World world;
        RegisterScenes(world);
        // The scene needs a level to open, so a small one is supplied under the same number that
        // goes into the store.
        world.assets().AddText("Levels/" + std::to_string(c.level),
                               "MODE 2\nSIZE 11/14\nLIMIT 0/30\nSTARS 10/20/30\n1 1 8 2 2 3 3 1 1 2 2\n");
        world.store().SetInt("OpenLevel", c.level);
        world.LoadSceneNow("game");
        world.Frame();
        GameObject* background = world.Find("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetComponent<SpriteRenderer>()->sprite,
                  world.assets().LoadSprite(std::string("Sprites/") + c.picture))
            << "level " << c.level;
    }
}
