// The mix as a player hears it: every shipped level played by the autoplay to its end, with the
// game's own mixer rendering each frame's audio, has no sample at full scale. One test per level,
// under the CTest label "levels" with the other long runs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelTestName.h"
#include "ShippedLevels.h"
#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "board/LevelData.h"
#include "platform/AudioMixdown.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/SdlAudio.h"
#include "text/LanguagePack.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerGameFrame = engine::AudioMixdown::kDefaultRate / 60;
constexpr float kGameSecondsAtMost = 600;
constexpr float kTailSeconds = 3; // the win's applause and the last pops ring out

struct Listening {
    std::string outcome;
    engine::AudioMixdown::Meter meter;
    long long fullScaleSamples = 0;
    std::set<std::string> clips; // every clip that started
};

// The game's mixer, noting which clips it was asked to start.
class NotingMixdown : public engine::AudioMixdown {
public:
    explicit NotingMixdown(std::set<std::string>& clips) : clips_(clips) {}
    void PlayOneShot(const engine::AudioClip& clip, float gain) override {
        clips_.insert(clip.name);
        AudioMixdown::PlayOneShot(clip, gain);
    }

private:
    std::set<std::string>& clips_;
};

long long FullScale(const std::vector<float>& block) {
    long long n = 0;
    for (float s : block)
        if (std::abs(engine::SdlAudio::ToDevice(s)) >= 32767) ++n;
    return n;
}

// Plays a level with the autoplay, headless at 1/60 s a frame, and renders 1/60 s of the mix after
// every frame, as a device would have played it.
Listening PlayAndListen(int level, std::uint64_t seed) {
    LevelData::Reset();
    QuillonGames::LanguagePack::Reset();
    engine::LogCapture log;
    engine::WorldConfig config;
    config.seed = seed;
    engine::World world(config);
    Listening heard;
    auto mixdown = std::make_unique<NotingMixdown>(heard.clips);
    engine::AudioMixdown& mix = *mixdown;
    world.audio().SetBackend(std::move(mixdown));
    RegisterScenes(world);
    world.store().SetInt("OpenLevel", level);
    world.LoadSceneNow("game");
    Autoplay bot(world);
    world.SetFrameDriver([&bot](engine::World&) { bot.Step(); });

    std::vector<float> block(static_cast<size_t>(kFramesPerGameFrame) * 2);
    auto frame = [&] {
        world.Frame();
        mix.Render(block.data(), kFramesPerGameFrame);
        heard.fullScaleSamples += FullScale(block);
    };
    while (bot.Outcome().empty() && world.time().time() < kGameSecondsAtMost)
        frame();
    heard.outcome = bot.Outcome();
    for (int i = 0; i < static_cast<int>(kTailSeconds * 60); ++i)
        frame();
    heard.meter = mix.meter();
    world.SetFrameDriver(nullptr);
    LevelData::Reset();
    return heard;
}

class EveryShippedLevelsMix : public ::testing::TestWithParam<int> {};

TEST_P(EveryShippedLevelsMix, HasNoSampleAtFullScale) {
    const int level = GetParam();
    Listening heard = PlayAndListen(level, 1);
    ASSERT_FALSE(heard.outcome.empty()) << "the level did not end";
    EXPECT_EQ(heard.fullScaleSamples, 0);
    EXPECT_LE(heard.meter.peak, engine::AudioMixdown::kEffectsCeiling + engine::AudioMixdown::kMusicGain);
    EXPECT_GT(heard.meter.peak, 0.1f) << "the level was heard at all";
    // The sounds of every shot, and of the win when the autoplay won.
    for (const char* clip : {"bubble_cannon", "cannon_reload", "hit"})
        EXPECT_TRUE(heard.clips.contains(clip)) << clip;
    if (heard.outcome == "won") {
        for (const char* clip : {"winSound", "aplauds"})
            EXPECT_TRUE(heard.clips.contains(clip)) << clip;
    }
    std::printf("level %d %s: peak %.3f, effects before the limiter %.3f, limited %.1f s of %.1f s\n", level,
                heard.outcome.c_str(), heard.meter.peak, heard.meter.effectsPeak,
                static_cast<double>(heard.meter.limitedFrames) / engine::AudioMixdown::kDefaultRate,
                static_cast<double>(heard.meter.frames) / engine::AudioMixdown::kDefaultRate);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryShippedLevelsMix, ::testing::Range(1, ShippedLevelCount() + 1),
                         LevelTestName);

} // namespace
