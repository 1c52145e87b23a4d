#pragma once
// The counter of a rescue level: freed cubs out of the cubs on the board.

#include "rules/Target.h"

class CubTarget : public Target {
public:
    /// True when every cub on the board has been freed.
    bool CheckTargetComplete() override { return total_target_count <= target_count; }
};
