// The generated sound clips and sounds.json: the contract with the sound player, and clean audio.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds the generated clips and sounds.json to what the sound player expects. The role tests read
// the manifest alone and compare it with the two role tables below, which have to change together
// with the player's roles. The audio tests load WAV files through Clip, which relies on ReadWav,
// and measure the samples for level, length, peaks, seam and pitch. The fixture parses the
// manifest anew for each test and stops a test whose manifest lacks its two main objects, so test
// bodies may index them directly.
const std::filesystem::path kSoundsDir = std::filesystem::path(BUBBLECUB_GENERATED_DIR) / "Sounds";
// Also the unit for time windows: a tenth of it is 4410 samples or 100 ms, a twentieth is 2205
// samples or 50 ms.
constexpr int kSampleRate = 44100;

// Roles the sound player fills with a single clip.
const std::vector<std::string> kSingleRoles{"click",
                                            "failSound",
                                            "shopEnter",
                                            "endGame",
                                            "coins",
                                            "ballFall",
                                            "outOfMoves",
                                            "hit",
                                            "tutorial",
                                            "winSound",
                                            "aplauds",
                                            "alert",
                                            "changeBalls",
                                            "powerup_fill",
                                            "hitFire",
                                            "hitIce",
                                            "ballDestroyOnFall",
                                            "pops",
                                            "explosion",
                                            "bubble_cannon",
                                            "cannon_reload",
                                            "leaf",
                                            "wave",
                                            "music"};

// Roles the sound player fills with a list of clips, picked by index.
const std::map<std::string, std::size_t> kListSizes{
    {"swish", 2},         {"starsAfterWin", 3}, {"starsGameplay", 3}, {"powerup_click", 4},
    {"powerup_shoot", 4}, {"combo", 6},         {"baby", 3}};

// The zero defaults matter: Clip returns such a Wav for an unreadable file, and it fails the
// format checks rather than passing by chance.
struct Wav {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int format = 0;
    std::vector<std::int16_t> samples;
};

// Builds the value from the highest byte down: the bytes 44 AC 00 00 (hex) give 0xAC44, which is
// 44100. Indexing is unchecked, so the caller must make sure that size bytes, at most 4, exist
// from at.
std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Walks the RIFF chunks; nullopt when the file is not a complete WAV with a format and a data chunk.
std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    // The size is tested first, because the comparisons after it read the first 12 bytes. The RIFF
    // length in bytes 4 to 7 is ignored; the chunk lengths are checked instead.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return std::nullopt;
    Wav wav;
    // Samples mean nothing without a format, so a data chunk met before the format is skipped like
    // an unknown one.
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk claiming more bytes than the file has marks a truncated file. This check also
        // keeps all the reads below in range.
        if (body + size > bytes.size()) return std::nullopt;
        // 16 bytes are needed because the last field read, the bit depth, sits at offsets 14 and
        // 15.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(LittleEndian(bytes, body, 2));
            wav.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            wav.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // Decodes as 16-bit whatever the header says; the tests check the depth separately. An
            // odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, body + i, 2)));
            return wav;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a body at 20 with size
        // 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// A file that cannot be opened reads as empty, which is not JSON, so it too comes back discarded
// and SetUp reports it.
nlohmann::json LoadManifest() {
    std::ifstream file(kSoundsDir / "sounds.json");
    return nlohmann::json::parse(file, nullptr, false);
}

// The range is cut at the end of the samples, and an empty range gives 0 instead of a division by
// zero. Squares are summed as double, since long clips would overflow an int.
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    double sum = 0.0;
    const std::size_t end = std::min(samples.size(), from + count);
    for (std::size_t i = from; i < end; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

// Zero crossings per second over the first 100 ms: a plain, robust pitch estimate for a tonal pop.
double CrossingRate(const std::vector<std::int16_t>& samples) {
    // With 100 crossings in the full 4410 samples the rate is 1000 per second, a tone of about 500
    // Hz. An empty clip gives 0/0, which is not a number and fails any greater-than check.
    const std::size_t window = std::min<std::size_t>(samples.size(), kSampleRate / 10);
    int crossings = 0;
    for (std::size_t i = 1; i < window; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings * static_cast<double>(kSampleRate) / static_cast<double>(window);
}

class SoundManifest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body.
    void SetUp() override {
        manifest = LoadManifest();
        ASSERT_FALSE(manifest.is_discarded()) << "sounds.json missing or not JSON in " << kSoundsDir;
        ASSERT_TRUE(manifest.contains("clips") && manifest["clips"].is_object());
        ASSERT_TRUE(manifest.contains("lists") && manifest["lists"].is_object());
    }

    // The failure recorded here does not stop the test. It goes on with an empty Wav, so callers
    // must check for samples before they take the first or last one.
    Wav Clip(const std::string& name) {
        const std::optional<Wav> wav = ReadWav(kSoundsDir / (name + ".wav"));
        if (!wav) ADD_FAILURE() << name << ".wav is missing or not a WAV file";
        return wav.value_or(Wav{});
    }

    nlohmann::json manifest;
};

TEST_F(SoundManifest, EverySingleRoleHasExactlyOneClip) {
    // Clips that belong to a list are left out of the count below, so one of them cannot stand in
    // for a role's single clip.
    std::set<std::string> listed;
    for (const auto& [role, names] : manifest["lists"].items())
        for (const auto& name : names)
            listed.insert(name.get<std::string>());
    for (const std::string& role : kSingleRoles) {
        int count = 0;
        for (const auto& [name, clip] : manifest["clips"].items())
            if (clip.value("role", "") == role && !listed.contains(name)) ++count;
        // Zero leaves the role silent and two make the choice ambiguous, so both fail.
        EXPECT_EQ(count, 1) << role;
    }
}

TEST_F(SoundManifest, EveryListHasItsSizeAndItsClipsCarryItsRole) {
    for (const auto& [role, size] : kListSizes) {
        SCOPED_TRACE(role);
        // Must come before the indexing: operator[] on a non-const JSON object would add the key
        // it does not find.
        ASSERT_TRUE(manifest["lists"].contains(role));
        const auto& names = manifest["lists"][role];
        ASSERT_TRUE(names.is_array());
        EXPECT_EQ(names.size(), size);
        for (const auto& name : names) {
            ASSERT_TRUE(manifest["clips"].contains(name)) << name;
            EXPECT_EQ(manifest["clips"][name.get<std::string>()].value("role", ""), role) << name;
        }
    }
}

TEST_F(SoundManifest, NoClipCarriesARoleThePlayerDoesNotKnow) {
    // The union of both tables. A clip without a role reads as an empty string, which is in
    // neither, so it fails as well.
    std::set<std::string> known(kSingleRoles.begin(), kSingleRoles.end());
    for (const auto& entry : kListSizes)
        known.insert(entry.first);
    for (const auto& [name, clip] : manifest["clips"].items())
        EXPECT_TRUE(known.contains(clip.value("role", ""))) << name << " has role " << clip.value("role", "");
}

TEST_F(SoundManifest, EveryClipIsCleanMono16BitAudioOfTheStatedLength) {
    constexpr double kSilenceFloor = 300.0; // RMS, about -40 dBFS
    constexpr int kQuietEnd = 330;          // 1% of full scale
    for (const auto& [name, entry] : manifest["clips"].items()) {
        SCOPED_TRACE(name);
        const Wav wav = Clip(name);
        // Format 1 is uncompressed PCM in a WAV header.
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, kSampleRate);
        EXPECT_EQ(wav.bitsPerSample, 16);
        // Fatal, because front, back and the minimum and maximum below need at least one sample.
        ASSERT_FALSE(wav.samples.empty());
        const double seconds = entry.value("seconds", 0.0);
        // One sample of slack allows for rounding: 0.05 seconds must hold 2205 samples, give or
        // take one.
        EXPECT_NEAR(static_cast<double>(wav.samples.size()), seconds * kSampleRate, 1.0);
        // Music has its own length range, and the loop test below checks its ends.
        if (entry.value("role", "") == "music") {
            EXPECT_GE(seconds, 16.0);
            EXPECT_LE(seconds, 24.0);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 3.0);
            EXPECT_LE(std::abs(wav.samples.front()), kQuietEnd) << "starts with a click";
            EXPECT_LE(std::abs(wav.samples.back()), kQuietEnd) << "ends with a click";
        }
        EXPECT_GT(Rms(wav.samples, 0, wav.samples.size()), kSilenceFloor);
        const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
        // Samples at -32767 or 32767 count as clipped; the furthest allowed are one step inside.
        EXPECT_GT(*low, -32767) << "clips";
        EXPECT_LT(*high, 32767) << "clips";
        // Normalised to about -3 dBFS (23197): loud enough to match its neighbours, with headroom.
        const int peak = std::max(-static_cast<int>(*low), static_cast<int>(*high));
        // Accepts peaks from 21997 to 24397, roughly half a decibel to either side of the target.
        EXPECT_NEAR(peak, 23197, 1200);
    }
}

TEST_F(SoundManifest, MusicLoopJoinsItsEndToItsStartWithoutAStepOrAFade) {
    const Wav music = Clip("music");
    // More than a second of samples also guarantees that the step list is not empty and that the
    // 50 ms windows at both ends fit.
    ASSERT_GT(music.samples.size(), static_cast<std::size_t>(kSampleRate));
    const int first = music.samples.front();
    const int last = music.samples.back();
    EXPECT_LE(std::abs(first), 330) << "loop point is not near a zero crossing";
    EXPECT_LE(std::abs(last), 330) << "loop point is not near a zero crossing";

    // The jump across the seam should be no bigger than the steps the music takes anyway.
    std::vector<int> steps;
    for (std::size_t i = 1; i < music.samples.size(); ++i)
        steps.push_back(std::abs(music.samples[i] - music.samples[i - 1]));
    // Only the element at this index is put in its sorted place, which is enough for a 99th
    // percentile: of 1000 steps it is the one at index 990. The check below must use the same
    // index.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    EXPECT_LE(std::abs(first - last), steps[steps.size() * 99 / 100]);

    // Both ends play at full level: a fade there would be heard as a dip every pass.
    const std::size_t edge = kSampleRate / 20;
    const double whole = Rms(music.samples, 0, music.samples.size());
    EXPECT_GT(Rms(music.samples, 0, edge), whole * 0.3);
    // The subtraction cannot wrap around below zero, thanks to the length check at the top.
    EXPECT_GT(Rms(music.samples, music.samples.size() - edge, edge), whole * 0.3);
}

TEST_F(SoundManifest, ComboStepsRiseInPitch) {
    ASSERT_TRUE(manifest["lists"].contains("combo"));
    // Starting from 0, the first step only needs a rate above zero.
    double previous = 0.0;
    for (const auto& name : manifest["lists"]["combo"]) {
        const double rate = CrossingRate(Clip(name.get<std::string>()).samples);
        // Each step is measured against the one before it, so the order in the list counts: after
        // 1000 crossings per second the next needs more than 1040. One crossing in the 100 ms
        // window is worth 10 per second, so the margin is wider than the counting error at such
        // rates.
        EXPECT_GT(rate, previous * 1.04) << name << " is not clearly higher than the step before";
        previous = rate;
    }
}

} // namespace
