/*
 * Turns a position into a colour by finding the first stop at or beyond it and mixing from the
 * stop before.
 */
#include "Gradient.h"

#include <cstddef>
#include <utility>

Gradient::Gradient(std::initializer_list<Stop> stops) : stops_(stops) {}

Gradient::Gradient(std::vector<Stop> stops) : stops_(std::move(stops)) {}

Rgba Gradient::At(float t) const {
    // This check also keeps front() and back() below from being called on an empty vector.
    if (stops_.empty()) return {};
    if (t <= stops_.front().at) return stops_.front().colour;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const Stop& hi = stops_[i];
        if (t <= hi.at) {
            const Stop& lo = stops_[i - 1];
            float span = hi.at - lo.at;
            // Between stops at 0.4 and 0.6, t = 0.45 gives a mix of 0.25.
            return Rgba::Mix(lo.colour, hi.colour, span > 0.0f ? (t - lo.at) / span : 1.0f);
        }
    }
    return stops_.back().colour;
}
