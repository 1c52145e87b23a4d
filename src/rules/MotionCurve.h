#pragma once
// A value over time through a few keys, eased into and out of each key (flat at every key), and
// held at the first and last key outside their range. Flights to the goal icon use two of them.

#include <vector>

class MotionCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    /// Keys in rising time order.
    explicit MotionCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    /// The value at `time`; 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};
