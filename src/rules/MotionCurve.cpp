/*
 * Finds the segment that holds the time and blends its two key values with a smoothstep.
 */
#include "rules/MotionCurve.h"

#include <cstddef>

float MotionCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& from = keys_[i - 1];
        const Key& to = keys_[i];
        if (time > to.time) continue;
        float span = to.time - from.time;
        float s = span > 0 ? (time - from.time) / span : 1.0f;
        // A quarter of the way, s = 0.25 gives 0.0625 * 2.5, about 0.16.
        float eased = s * s * (3 - 2 * s);
        return from.value + (to.value - from.value) * eased;
    }
    return keys_.back().value;
}
