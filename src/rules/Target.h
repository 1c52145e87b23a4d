#pragma once
// A goal counter: units reached so far and units needed.

#include <cstdint>

#include "rules/ITargetCheck.h"

class Target : public ITargetCheck {
public:
    std::int32_t target_count = 0;
    std::int32_t total_target_count = 0;

    ~Target() override = default;
    /// Adds inc to the units reached, without any cap.
    virtual void AddTargetCount(int inc) { target_count += inc; }
    /// True when the units reached cover the units needed.
    bool CheckTargetComplete() override { return total_target_count <= target_count; }
};
