/*
 * Colour arithmetic on float channels; the operations return new colours and leave their inputs
 * unchanged.
 */
#include "Rgba.h"

#include <algorithm>
#include <cmath>

Rgba Rgba::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// `t` is not clamped: values outside 0..1 extrapolate beyond the two colours.
Rgba Rgba::Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba Rgba::Hsv(float hue, float saturation, float value, float alpha) {
    // Hue counts in turns and wraps, so -0.25 and 0.75 are the same colour.
    float h = (hue - std::floor(hue)) * 6.0f;
    auto channel = [&](float n) {
        float k = std::fmod(n + h, 6.0f);
        return value - value * saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), alpha};
}

Rgba Rgba::Lighter(float t) const {
    return Mix(*this, {1.0f, 1.0f, 1.0f, a}, t);
}

Rgba Rgba::Darker(float t) const {
    float k = 1.0f - t;
    // Squaring the scaled channel deepens the hue a touch instead of greying it.
    auto shade = [&](float c) { return c * k * (1.0f - 0.35f * t * (1.0f - c)); };
    return {shade(r), shade(g), shade(b), a};
}

Rgba Rgba::WithAlpha(float alpha) const {
    return {r, g, b, alpha};
}
