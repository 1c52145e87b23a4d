#pragma once

#include <gtest/gtest.h>

#include <string>

// Per-level suites are named by the level itself ("Level12"), not by the case's index, so
// `ctest -R Level12` picks level 12.
inline std::string LevelTestName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}
