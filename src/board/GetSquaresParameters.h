#pragma once
// One range of a rectangle query over the grid: from start towards max in steps of +1 or -1.

struct GetSquaresParameters {
    int start = 0;
    int max = 0;
    int step = 1;

    /// True while `value` has not passed `max` in the direction of the step.
    bool GetEnd(int value, int maxValue) const { return step >= 1 ? value <= maxValue : value >= maxValue; }
};
