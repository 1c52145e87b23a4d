#pragma once
// The counter of a Top level. The goal bubbles of such a level are the bubbles of row 0; each one
// that pops or falls leaves a star token that flies to the goal icon and adds one here. The
// parser stores 6 as the total, so clearing six of the top row wins. A real counter (rather
// than none) keeps the HUD and the end-of-level check working the same way for every goal
// kind that can be won.

#include "rules/Target.h"

class TopTarget : public Target {
public:
    /// True when enough top-row goal bubbles have been cleared.
    bool CheckTargetComplete() override { return total_target_count <= target_count; }
};
