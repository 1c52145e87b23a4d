/*
 * Records "game" scenes, one replay file per level: SceneBuilding starts a ReplayRecorder, and the
 * next scene to be built, or a call to Finish, writes it out and thins the folder. recorder_ is
 * set only while a level is being recorded, so at most one replay is open. The destructor merely
 * unsubscribes, so Finish has to come first if a level still in progress is to be written.
 */
#include "app/LevelReplays.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "app/ReplayRecorder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuffix = ".replay.jsonl";

bool IsLevelReplay(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return entry.is_regular_file() && name.size() > std::char_traits<char>::length(kSuffix) &&
           name.ends_with(kSuffix);
}

} // namespace

LevelReplays::LevelReplays(engine::World& world, fs::path folder, ReplayFile header)
    : world_(world), folder_(std::move(folder)), header_(std::move(header)) {
    building_ = world_.SceneBuilding.Add([this](const std::string& scene) { OnSceneBuilding(scene); });
}

LevelReplays::~LevelReplays() {
    world_.SceneBuilding.Remove(building_);
}

void LevelReplays::OnSceneBuilding(const std::string& scene) {
    // Leaving a level (for the map, or for the same level again) ends its replay.
    Finish();
    // A demo keeps no replay: it writes nothing to the profile's folder.
    if (scene != "game" || world_.store().holdingChanges()) return;
    // A copy, so that the next level starts from the untouched session header again.
    ReplayFile start = header_;
    start.level = world_.store().GetInt("OpenLevel", 1);
    start.scene = "game";
    start.start = ReplayRecorder::CaptureStart(world_);
    recorder_ = std::make_unique<ReplayRecorder>(world_, std::move(start));
}

fs::path LevelReplays::NextFile() const {
    // Names sort as they were written: UTC time to the millisecond, then the level.
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a second: 1234567 ms gives 567. Padding it to three digits
    // sorts 7 ms (007) before 45 ms (045).
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return folder_ / fmt::format("{}.{:03d}-level-{}{}", stamp, millis,
                                 recorder_ ? recorder_->Replay().level : 0, kSuffix);
}

void LevelReplays::Finish() {
    if (!recorder_) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path file = NextFile();
    if (ec)
        engine::Log::Warning("No folder for level replays at " + folder_.string() + ": " + ec.message());
    else if (recorder_->Finish(file.string()))
        Prune(folder_, kKept);
    // Dropped even when writing failed, so a second call does nothing.
    recorder_.reset();
}

void LevelReplays::Prune(const fs::path& folder, int keep) {
    std::error_code ec;
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (IsLevelReplay(entry)) replays.push_back(entry.path());
    if (replays.size() <= static_cast<size_t>(keep)) return;
    std::sort(replays.begin(), replays.end());
    // The oldest come first: with 23 replays and `keep` 20, indexes 0 to 2 are removed.
    for (size_t i = 0; i + static_cast<size_t>(keep) < replays.size(); ++i)
        fs::remove(replays[i], ec);
}
