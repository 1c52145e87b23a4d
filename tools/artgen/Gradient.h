#pragma once
// Colour ramp over 0..1 with any number of stops.

#include <initializer_list>
#include <vector>

#include "Rgba.h"

class Gradient {
public:
    struct Stop {
        float at;
        Rgba colour;
    };

    /// Stops must be given in increasing `at` order.
    Gradient(std::initializer_list<Stop> stops);
    explicit Gradient(std::vector<Stop> stops);

    /// Colour at t, clamped to the first and last stop.
    Rgba At(float t) const;

private:
    std::vector<Stop> stops_;
};
