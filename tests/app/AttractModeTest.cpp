// The attract mode in a real window: the front door left alone plays a demo level with the
// autoplay, the player's first input ends it where they were, and the profile is as it was.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AttractMode.h"
#include "app/OffscreenWindow.h"
#include "app/Runner.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/GameEvent.h"

namespace fs = std::filesystem;

namespace {

void RunSeconds(engine::World& world, double seconds, float step) {
    for (double t = 0; t < seconds; t += step)
        world.Frame(step);
}

void Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
}

} // namespace

TEST(AttractMode, TheFrontDoorLeftAlonePlaysADemoThatAnyInputEndsAndTheProfileIsAsItWas) {
    UseOffscreenSoftwareWindow();
    fs::path dir = fs::temp_directory_path() / ("bubblecub-attract-" + std::to_string(::getpid()));
    RunOptions o;
    o.scene = "splash";
    o.mute = true;
    o.width = 180;
    o.height = 320;
    o.dataDir = (dir / "data").string();
    Runner runner(o);
    if (runner.BeginWindowed() != 0) GTEST_SKIP() << "no offscreen window here";
    engine::World& world = *runner.world();
    world.Frame(1 / 60.0f);
    world.store().Save();
    const auto profile = engine::SettingsStore(dir / "data" / "settings.db").Profile();

    // Long frames keep the waiting cheap; the idle watch adds up game time either way.
    RunSeconds(world, AttractMode::kIdleSeconds - 2, 0.25f);
    EXPECT_EQ(world.ActiveSceneName(), "splash") << "not before it was left alone long enough";
    RunSeconds(world, 3, 0.25f);
    ASSERT_EQ(world.ActiveSceneName(), "game") << "the demo plays a level";
    RunSeconds(world, 8, 1 / 60.0f);
    EXPECT_NE(GameEvent::Status(), GameState::WaitForPopup) << "the demo level is under way";

    Click(90, 160);
    RunSeconds(world, 0.1, 1 / 60.0f);
    EXPECT_EQ(world.ActiveSceneName(), "splash") << "any input returns to where the player was";
    EXPECT_EQ(world.store().Profile(), profile) << "the demo's changes are dropped";
    EXPECT_EQ(engine::SettingsStore(dir / "data" / "settings.db").Profile(), profile)
        << "nothing of the demo reached the profile";
    EXPECT_FALSE(fs::exists(dir / "data" / "replays")) << "a demo keeps no level replay";
    EXPECT_EQ(runner.EndWindowed(), 0);
    EXPECT_EQ(engine::SettingsStore(dir / "data" / "settings.db").Profile(), profile);
    fs::remove_all(dir);
}
