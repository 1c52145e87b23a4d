#pragma once
// The counter of a Round level: the bubbles around the centre. A bubble that takes a cell of the
// round board adds one to the total, one that leaves it (popped, fallen, gone) one to the count;
// the level is won when every one of them has left and the centre stands alone.

#include "rules/Target.h"

class RoundTarget : public Target {
public:
    /// True when no bubble is left around the centre.
    bool CheckTargetComplete() override { return total_target_count <= target_count; }
};
