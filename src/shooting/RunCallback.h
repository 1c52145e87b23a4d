#pragma once
// The completion action that effects and destructions hand on: optional, run when given.

#include <functional>

inline void RunCallback(const std::function<void()>& callback) {
    if (callback) callback();
}
