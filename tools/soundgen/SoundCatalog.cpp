/*
 * Holds the list of clips and turns it into WAV files plus a JSON manifest. WriteAll takes the
 * entries, renders them on worker threads, writes the WAV files one after another and ends with
 * the manifest. Entries and clips are two vectors matched by index, so neither may be reordered
 * alone. An entry's name is at once its file name, its manifest key and the source of its random
 * seed, so it must be unique.
 */
#include "SoundCatalog.h"

#include "GameplaySounds.h"
#include "Mastering.h"
#include "MusicLoop.h"
#include "PowerupSounds.h"
#include "Random.h"
#include "RewardSounds.h"
#include "UiSounds.h"
#include "WavWriter.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace soundgen {
namespace {

using Maker = std::function<Clip(Random&)>;

// name and role are the same here, and the clip belongs to no list.
CatalogEntry Single(const std::string& role, Maker make) {
    return {role, role, false, false, std::move(make)};
}

void AddList(std::vector<CatalogEntry>& entries, const std::string& role, int count,
             const std::function<Clip(int, Random&)>& make) {
    // Names count from zero, such as swish_0 and swish_1. make and i are captured by value because
    // the entry outlives this call.
    for (int i = 0; i < count; ++i)
        entries.push_back(
            {role + "_" + std::to_string(i), role, true, false, [make, i](Random& r) { return make(i, r); }});
}

// The order ties file numbers to boosters: powerup_click_0 is Fire and powerup_click_3 is Grow.
// The counts given to AddList for these lists must not exceed the size of this array.
constexpr std::array<Powerup, 4> kPowerups{Powerup::Fire, Powerup::Triple, Powerup::Water, Powerup::Grow};

// A fresh generator per clip means that adding or moving entries leaves the others unchanged,
// while renaming one changes its noise.
Clip Finished(const CatalogEntry& entry) {
    Random random(Random::SeedFor(entry.name));
    Clip clip = entry.make(random);
    if (entry.loop)
        FinishLoop(clip);
    else
        FinishEffect(clip);
    return clip;
}

// Clips are independent and seeded by name, so rendering them in parallel changes no byte.
std::vector<Clip> RenderAll(const std::vector<CatalogEntry>& entries) {
    std::vector<Clip> clips(entries.size());
    // hardware_concurrency may return 0, so at least one worker is forced; at most four run.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            // Workers stride through the entries: with four, worker 1 takes 1, 5, 9 and so on. No
            // two write the same element, so no lock is needed.
            for (std::size_t i = w; i < entries.size(); i += workers)
                clips[i] = Finished(entries[i]);
        });
    }
    // Destroying the jthreads joins them, so the clips are finished before the vector is returned.
    threads.clear();
    return clips;
}

void WriteManifest(const std::filesystem::path& directory, const std::vector<CatalogEntry>& entries,
                   const std::vector<Clip>& clips) {
    nlohmann::ordered_json manifest;
    manifest["clips"] = nlohmann::ordered_json::object();
    manifest["lists"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        manifest["clips"][entries[i].name] = {{"seconds", clips[i].Seconds()}, {"role", entries[i].role}};
        // The first push_back turns the missing key into an array; names keep the order of
        // entries.
        if (entries[i].inList) manifest["lists"][entries[i].role].push_back(entries[i].name);
    }
    // Written under a temporary name first: a half-written manifest would look like a finished build.
    const std::filesystem::path target = directory / "sounds.json";
    const std::filesystem::path temporary = directory / "sounds.json.part";
    std::ofstream file(temporary, std::ios::trunc);
    file << manifest.dump(2) << '\n';
    // Closing flushes the data, so the check below also catches a write that fails late, before
    // the rename can publish it.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + temporary.string());
    std::filesystem::rename(temporary, target);
}

} // namespace

std::vector<CatalogEntry> SoundCatalog::Entries() {
    std::vector<CatalogEntry> entries{
        Single("click", ClickSound),
        Single("failSound", FailSound),
        Single("shopEnter", ShopEnterSound),
        Single("endGame", EndGameSound),
        Single("coins", CoinsSound),
        Single("ballFall", BallFallSound),
        Single("outOfMoves", OutOfMovesSound),
        Single("hit", HitSound),
        Single("tutorial", TutorialSound),
        Single("winSound", WinSound),
        Single("aplauds", ApplauseSound),
        Single("alert", AlertSound),
        Single("changeBalls", ChangeBallsSound),
        Single("powerup_fill", PowerupFillSound),
        Single("hitFire", HitFireSound),
        Single("hitIce", HitIceSound),
        Single("ballDestroyOnFall", BallDestroyOnFallSound),
        Single("pops", PopsSound),
        Single("explosion", ExplosionSound),
        Single("bubble_cannon", BubbleCannonSound),
        Single("cannon_reload", CannonReloadSound),
        Single("leaf", LeafSound),
        Single("wave", WaveSound),
    };
    entries.push_back({"music", "music", false, true, MusicLoop::Render});
    // Index 0 is the opening sweep, index 1 the closing one.
    AddList(entries, "swish", 2, [](int i, Random& r) { return SwishSound(i == 0, r); });
    AddList(entries, "starsAfterWin", 3, StarAfterWinSound);
    AddList(entries, "starsGameplay", 3, StarGameplaySound);
    AddList(entries, "powerup_click", 4, [](int i, Random& r) { return PowerupClickSound(kPowerups[i], r); });
    AddList(entries, "powerup_shoot", 4, [](int i, Random& r) { return PowerupShootSound(kPowerups[i], r); });
    AddList(entries, "combo", 6, ComboSound);
    AddList(entries, "baby", 3, BabySound);
    return entries;
}

void SoundCatalog::WriteAll(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    const std::vector<CatalogEntry> entries = Entries();
    const std::vector<Clip> clips = RenderAll(entries);
    for (std::size_t i = 0; i < entries.size(); ++i)
        WavWriter::Write(directory / (entries[i].name + ".wav"), clips[i]);
    // Comes last, so an exception above leaves any earlier manifest as it was.
    WriteManifest(directory, entries, clips);
}

} // namespace soundgen
