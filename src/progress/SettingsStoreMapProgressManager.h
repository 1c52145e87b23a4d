#pragma once
// Level stars kept in the settings store, one key per level.

#include <string>

#include "progress/IMapProgressManager.h"

namespace engine {
class SettingsStore;
}

class SettingsStoreMapProgressManager : public IMapProgressManager {
public:
    explicit SettingsStoreMapProgressManager(engine::SettingsStore& store) : store_(store) {}

    /// The store key of a level's stars: Level.007.StarsCount (at least three digits).
    static std::string GetLevelKey(int number);

    int LoadLevelStarsCount(int level) override;
    /// Writes without flushing; the next save of the profile takes it to disk.
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;

private:
    engine::SettingsStore& store_;
};
