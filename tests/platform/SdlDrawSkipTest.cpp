// Drawing less never draws something different: the real game, in a window on SDL's offscreen
// driver, draws only what changed (or nothing) frame after frame; at every check the picture it
// holds must equal the same frame drawn whole. Nor does drawing tinted copies with the game's own
// blender instead of SDL's. Skipped where that driver is not available.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/OffscreenVideo.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// Every few frames the kept picture is compared with the whole one (and replaced by it): a part
// left undrawn stays wrong until something draws over it, so it is still seen at the next check.
constexpr int kFramesPerCheck = 3;

class SdlDrawSkipTest : public ::testing::Test {
protected:
    void SetUp() override {
        USE_OFFSCREEN_VIDEO_OR_SKIP();
        WorldConfig config;
        config.headless = false;
        world_ = std::make_unique<World>(config);
        RegisterScenes(*world_);
        SdlWindowOptions options;
        options.audio = false;
        options.vsync = false;
        options.softwareRenderer = true;
        window_ = SdlWindow::Create(*world_, options);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        window_.reset();
        world_.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    /// Runs frames, comparing the picture drawn in parts with the whole one at every check (in
    /// the frame's render step, so that both show the same moment); `before` runs ahead of each
    /// frame (scripted input).
    void RunAndCompare(int frames, const std::function<void(int)>& before = {}) {
        std::vector<std::uint32_t> kept, whole;
        int width = 0, height = 0;
        int frame = 0;
        bool same = true;
        world_->SetRenderer([&](World&) {
            window_->DrawIfChanged();
            if (++frame % kFramesPerCheck || !same) return;
            ++checks_;
            same = window_->ReadPixels(kept, width, height);
            window_->DrawAll();
            same = same && window_->ReadPixels(whole, width, height) && kept == whole;
        });
        for (int i = 1; i <= frames && same; ++i) {
            if (before) before(i);
            world_->Frame(1.0f / 60.0f);
        }
        world_->SetRenderer([this](World&) { window_->DrawIfChanged(); });
        if (same) return;
        size_t at = 0;
        while (at < kept.size() && kept[at] == whole[at])
            ++at;
        ASSERT_LT(at, kept.size()) << "the pixels could not be read";
        FAIL() << "frame " << world_->time().frameCount() << ": pixel " << at % width << "," << at / width
               << " is " << std::hex << kept[at] << " drawn in parts, " << whole[at] << " drawn whole";
    }

    std::unique_ptr<World> world_;
    std::unique_ptr<SdlWindow> window_;
    int checks_ = 0;
};

TEST_F(SdlDrawSkipTest, ALevelPlayedByTheAutoplayLooksTheSameDrawnInParts) {
    // Level 10: turning sparkles round the power-ups, cubs that blink, shots, pops, falls and
    // the score counting up.
    world_->store().SetInt("OpenLevel", 10);
    world_->LoadSceneNow("game");
    Autoplay bot(*world_);
    world_->SetFrameDriver([&](World&) { bot.Step(); });
    long presentedBefore = window_->framesPresented();
    RunAndCompare(900);
    EXPECT_GT(bot.shots(), 0) << "the run must have played";
    // The kept pictures were drawn in parts: whole redraws are only the checks' own.
    EXPECT_GT(window_->framesPresented() - presentedBefore, checks_);
}

TEST_F(SdlDrawSkipTest, ALevelPlayedByTheAutoplayLooksTheSameWithTheGamesOwnBlenderAsWithSdls) {
    // Level 10's sparkles are tinted and faded, its score labels fade in and out.
    if (!SdlBlender::MatchesThisSdl()) GTEST_SKIP() << "this SDL's arithmetic is not the blender's";
    world_->store().SetInt("OpenLevel", 10);
    world_->LoadSceneNow("game");
    Autoplay bot(*world_);
    world_->SetFrameDriver([&](World&) { bot.Step(); });
    std::vector<std::uint32_t> ours, sdls;
    int width = 0, height = 0, frame = 0;
    long blendedBefore = 0;
    world_->SetRenderer([&](World&) {
        if (++frame % kFramesPerCheck) return;
        window_->UseOwnBlender(false);
        window_->DrawAll();
        ASSERT_TRUE(window_->ReadPixels(sdls, width, height));
        window_->UseOwnBlender(true);
        blendedBefore = window_->ownBlendedCopies();
        window_->DrawAll();
        ASSERT_GT(window_->ownBlendedCopies(), blendedBefore)
            << "frame " << frame << " blended nothing itself";
        ASSERT_TRUE(window_->ReadPixels(ours, width, height));
        ASSERT_TRUE(ours == sdls) << "frame " << frame << " differs";
    });
    for (int i = 0; i < 360 && !HasFatalFailure(); ++i)
        world_->Frame(1.0f / 60.0f);
    EXPECT_GT(bot.shots(), 0) << "the run must have played";
}

TEST_F(SdlDrawSkipTest, TheMapDraggedByAFingerLooksTheSameDrawnInParts) {
    // Its glints and clouds keep moving; the drag scrolls it and rebuilds its markers' places.
    world_->LoadSceneNow("map");
    Input& input = world_->input();
    const Vector2 from{270, 300};
    RunAndCompare(180, [&](int frame) {
        if (frame == 1) input.MouseDown(from);
        if (frame > 1 && frame <= 21) input.MouseMove(from + Vector2{0, 12.0f * (frame - 1)});
        if (frame == 22) input.MouseUp(from + Vector2{0, 240});
    });
}

TEST_F(SdlDrawSkipTest, AStillPictureIsNeitherDrawnNorPresentedAgain) {
    auto& camera = world_->CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<Camera>();
    auto pixels = std::vector<std::uint32_t>(32 * 32, Sprite::Pack(200, 40, 40, 255));
    auto& ball = world_->CreateGameObject("ball");
    ball.AddComponent<SpriteRenderer>().sprite = std::make_shared<Sprite>("ball", 32, 32, pixels, 32);
    world_->RunFrames(3);
    long presented = window_->framesPresented();
    world_->RunFrames(30);
    EXPECT_EQ(window_->framesPresented(), presented);
    ball.transform().setPosition({1, 0, 0});
    world_->RunFrames(30);
    EXPECT_EQ(window_->framesPresented(), presented + 1) << "one move, one frame drawn";
}

// Where the red pixels of the picture on the screen are: their bounding box.
struct RedBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

RedBox FindRed(SdlWindow& window) {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    RedBox box;
    if (!window.ReadPixels(pixels, width, height)) return box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y) * width + x] == Sprite::Pack(200, 40, 40, 255)) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

TEST_F(SdlDrawSkipTest, ASpriteFollowsTheObjectsItHangsFrom) {
    // The renderer keeps each sprite's pose while its transforms stay put: a change above it
    // (moved, scaled or swapped parent, two levels up) must still move what is drawn.
    auto& camera = world_->CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<Camera>();
    auto& root = world_->CreateGameObject("root");
    auto& arm = world_->CreateGameObject("arm", &root.transform());
    auto& other = world_->CreateGameObject("other");
    other.transform().setPosition({-2, -1, 0});
    auto pixels = std::vector<std::uint32_t>(32 * 32, Sprite::Pack(200, 40, 40, 255));
    auto& ball = world_->CreateGameObject("ball", &arm.transform());
    ball.AddComponent<SpriteRenderer>().sprite = std::make_shared<Sprite>("ball", 32, 32, pixels, 32);
    world_->RunFrames(3);
    RedBox start = FindRed(*window_);
    ASSERT_GT(start.width(), 4);
    // One world unit is the ball's width on the screen.
    int unit = start.width();

    root.transform().setPosition({1, 0, 0});
    world_->RunFrames(2);
    RedBox moved = FindRed(*window_);
    EXPECT_NEAR(moved.x0 - start.x0, unit, 1) << "the grandparent moved one unit right";
    EXPECT_EQ(moved.y0, start.y0);

    root.transform().setLocalScale({2, 2, 1});
    world_->RunFrames(2);
    EXPECT_NEAR(FindRed(*window_).width(), 2 * unit, 2) << "the grandparent grew twice as big";

    arm.transform().SetParent(&other.transform(), false);
    world_->RunFrames(2);
    RedBox swapped = FindRed(*window_);
    EXPECT_NEAR(swapped.width(), unit, 1) << "the new parent is not scaled";
    EXPECT_NEAR(swapped.x0 - start.x0, -2 * unit, 1) << "the new parent stands two units left";
    EXPECT_NEAR(swapped.y0 - start.y0, unit, 1) << "and one unit lower";
}

TEST_F(SdlDrawSkipTest, ASpriteOffTheScreenComesBackWithTheViewItsParentsOrABiggerPicture) {
    // A sprite found off the screen is passed over while the view, its pose and its picture's
    // size stay: a change of any of them must bring it into sight again.
    auto& camera = world_->CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<Camera>();
    auto& root = world_->CreateGameObject("root");
    auto& arm = world_->CreateGameObject("arm", &root.transform());
    auto& ball = world_->CreateGameObject("ball", &arm.transform());
    ball.transform().setPosition({0, 10, 0});
    auto pixels = std::vector<std::uint32_t>(32 * 32, Sprite::Pack(200, 40, 40, 255));
    auto& sprite = ball.AddComponent<SpriteRenderer>();
    sprite.sprite = std::make_shared<Sprite>("ball", 32, 32, pixels, 32);
    auto seen = [&] {
        world_->RunFrames(2);
        return FindRed(*window_).x1 >= 0;
    };
    ASSERT_FALSE(seen()) << "ten units up, above the screen";

    Vector3 home = camera.transform().position();
    camera.transform().setPosition({home.x, home.y + 10, home.z});
    EXPECT_TRUE(seen()) << "the camera went up to it";
    camera.transform().setPosition(home);
    EXPECT_FALSE(seen());

    root.transform().setPosition({0, -10, 0});
    EXPECT_TRUE(seen()) << "its grandparent brought it down";
    root.transform().setPosition({0, 0, 0});
    EXPECT_FALSE(seen());

    // The same pixels at four per world unit: eight units tall, down into the screen's top.
    sprite.sprite = std::make_shared<Sprite>("big ball", 32, 32, pixels, 4);
    EXPECT_TRUE(seen()) << "a bigger picture reaches into the screen";
    sprite.sprite = std::make_shared<Sprite>("ball", 32, 32, pixels, 32);
    EXPECT_FALSE(seen());

    // Hung from another branch of the scene, it goes where that one goes; the branch it left
    // may go away meanwhile.
    auto& other = world_->CreateGameObject("other");
    arm.transform().SetParent(&other.transform(), false);
    EXPECT_FALSE(seen()) << "still ten units up";
    other.transform().setPosition({0, -10, 0});
    EXPECT_TRUE(seen()) << "its new grandparent brought it down";
    other.transform().setPosition({0, 0, 0});
    EXPECT_FALSE(seen());
    world_->Destroy(root);
    EXPECT_FALSE(seen());

    // Its branch's top hung below another object, which then moves.
    auto& crane = world_->CreateGameObject("crane");
    other.transform().SetParent(&crane.transform(), false);
    EXPECT_FALSE(seen());
    crane.transform().setPosition({0, -10, 0});
    EXPECT_TRUE(seen()) << "the crane above its old top brought it down";
}

TEST_F(SdlDrawSkipTest, ASpriteRestackedOffTheScreenComesBackInItsNewPlace) {
    // Sprites passed over off the screen are not read for their layers and orders: a red one
    // under a blue one, lifted above it while both are out of sight, must come back on top.
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer&)> lift;
    };
    const std::vector<Case> cases = {
        {"a higher drawing order", [](SpriteRenderer& s) { s.sortingOrder = 5; }},
        {"a layer further front", [](SpriteRenderer& s) { s.sortingLayerName = "Effects"; }},
    };
    auto& camera = world_->CreateGameObject("Main Camera");
    camera.setTag("MainCamera");
    camera.AddComponent<Camera>();
    const Vector3 home = camera.transform().position();
    auto picture = [](std::uint32_t colour) {
        return std::make_shared<Sprite>("square", 32, 32, std::vector<std::uint32_t>(32 * 32, colour), 32);
    };
    for (const Case& c : cases) {
        auto& red = world_->CreateGameObject("red");
        auto& blue = world_->CreateGameObject("blue");
        for (GameObject* object : {&red, &blue})
            object->transform().setPosition({0, 10, 0});
        auto& under = red.AddComponent<SpriteRenderer>();
        under.sprite = picture(Sprite::Pack(200, 40, 40, 255));
        auto& over = blue.AddComponent<SpriteRenderer>();
        over.sprite = picture(Sprite::Pack(40, 40, 200, 255));
        over.sortingOrder = 1;
        world_->RunFrames(2);
        camera.transform().setPosition({home.x, home.y + 10, home.z});
        world_->RunFrames(2);
        EXPECT_LT(FindRed(*window_).x1, 0) << c.what << ": blue covers red at first";
        camera.transform().setPosition(home);
        world_->RunFrames(2);
        c.lift(under);
        world_->RunFrames(2);
        camera.transform().setPosition({home.x, home.y + 10, home.z});
        world_->RunFrames(2);
        EXPECT_GT(FindRed(*window_).width(), 4) << c.what << ": red is on top now";
        camera.transform().setPosition(home);
        world_->Destroy(red);
        world_->Destroy(blue);
        world_->RunFrames(2);
    }
}

} // namespace
} // namespace engine
