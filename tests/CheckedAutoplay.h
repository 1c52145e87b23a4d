#pragma once
// A headless run of a level by the autoplay under the rules checker, printing its result line.

#include <cstdint>
#include <filesystem>

#include "app/RunOptions.h"

inline RunOptions CheckedAutoplay(int level, std::uint64_t seed, const std::filesystem::path& dataDir) {
    RunOptions o;
    o.headless = true;
    o.level = level;
    o.autoplay = true;
    o.seed = seed;
    o.resultJson = true;
    o.check = true;
    o.dataDir = dataDir.string();
    return o;
}
