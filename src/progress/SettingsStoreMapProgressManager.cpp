/*
 * Turns the level number into a store key and reads, writes or deletes the integer under it, so a
 * level with no key reads back as 0 stars.
 */
#include "progress/SettingsStoreMapProgressManager.h"

#include <fmt/format.h>

#include "platform/SettingsStore.h"

std::string SettingsStoreMapProgressManager::GetLevelKey(int number) {
    return fmt::format("Level.{:03}.StarsCount", number);
}

int SettingsStoreMapProgressManager::LoadLevelStarsCount(int level) {
    return store_.GetInt(GetLevelKey(level), 0);
}

void SettingsStoreMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    store_.SetInt(GetLevelKey(level), starsCount);
}

void SettingsStoreMapProgressManager::ClearLevelProgress(int level) {
    store_.DeleteKey(GetLevelKey(level));
}
