#pragma once
// The counter of a rescue level: freed cubs out of the cubs on the board.

#include "rules/Target.h"

class CubTarget : public Target {
public:
    bool CheckTargetComplete() override { return total_target_count <= target_count; }
};
