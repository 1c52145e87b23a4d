#pragma once
// The level files the game ships: numbered from 1, without a gap.

#include <filesystem>
#include <string>

inline std::filesystem::path ShippedLevelFile(int n) {
    return std::filesystem::path(BUBBLECUB_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".txt");
}

inline int ShippedLevelCount() {
    int count = 0;
    while (std::filesystem::exists(ShippedLevelFile(count + 1)))
        ++count;
    return count;
}
