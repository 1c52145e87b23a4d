#pragma once
// Windowed play keeps a replay of each of the last levels played in the profile folder
// ("replays/"), so a player can send the one that shows a fault. Each begins where the session
// stood when its level started (profile, random source, clock), so it plays back on its own.

#include <filesystem>
#include <memory>
#include <string>

#include "app/ReplayFile.h"
#include "platform/Event.h"

namespace engine {
class World;
}
class ReplayRecorder;

class LevelReplays {
public:
    /// How many level replays the folder keeps; older ones are removed.
    static constexpr int kKept = 20;

    /// Records every level the world starts from now on into `folder`; `header` carries the
    /// session's seed and window shape.
    LevelReplays(engine::World& world, std::filesystem::path folder, ReplayFile header);
    ~LevelReplays();
    LevelReplays(const LevelReplays&) = delete;
    LevelReplays& operator=(const LevelReplays&) = delete;

    /// Writes the replay of the level being played, if any.
    void Finish();
    /// Removes all but the `keep` newest level replays of the folder.
    static void Prune(const std::filesystem::path& folder, int keep);

private:
    void OnSceneBuilding(const std::string& scene);
    std::filesystem::path NextFile() const;

    engine::World& world_;
    std::filesystem::path folder_;
    ReplayFile header_;
    std::unique_ptr<ReplayRecorder> recorder_;
    engine::Event<const std::string&>::Id building_ = 0;
};
