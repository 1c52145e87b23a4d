// The SDL device path, recorded through SDL's disk audio driver, puts out what the game's mixer
// makes without a sample at full scale (every shipped level's own mix is played in tests/levels).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// A pile of the loudest effects played through the real device path, with SDL's disk driver
// writing what the device would have played.
TEST(SdlDeviceMix, TheDiskRecordingOfALoudPileHasNoSampleAtFullScale) {
    const fs::path file =
        fs::temp_directory_path() / ("bubblecub-disk-" + std::to_string(::getpid()) + ".raw");
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = driver ? driver : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        engine::LogCapture log;
        auto audio = engine::SdlAudio::Open();
        ASSERT_TRUE(audio) << "the disk driver opens without a sound card";
        engine::AudioClip explosion{"explosion", 0,
                                    (fs::path(BUBBLECUB_GENERATED_DIR) / "Sounds/explosion.wav").string()};
        engine::AudioClip hit{"hitFire", 0,
                              (fs::path(BUBBLECUB_GENERATED_DIR) / "Sounds/hitFire.wav").string()};
        for (int i = 0; i < 20; ++i)
            audio->PlayOneShot(i % 2 ? explosion : hit, 1.12f);
        SDL_Delay(600);
        // The driver records in real time: a busy machine may need longer for the quarter
        // second checked below (stereo at 16 bits, the most it can take).
        constexpr std::uintmax_t kQuarterSecond = 44100 / 4 * 2 * 2;
        for (int waited = 0; waited < 10000 && (!fs::exists(file) || fs::file_size(file) < kQuarterSecond);
             waited += 50)
            SDL_Delay(50);
    }
    ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    fs::remove(file);
    std::vector<Sint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size(), 44100u / 4) << "the driver recorded a quarter second at least";
    int peak = 0, fullScale = 0;
    for (Sint16 s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        if (s >= 32767 || s <= -32767) ++fullScale;
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(peak, 32767 / 4) << "the pile was loud";
}

} // namespace
