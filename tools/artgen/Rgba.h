#pragma once
// Straight-alpha colour with float channels in 0..1, and the colour helpers the painters share.

#include <cstdint>

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    /// Colour from 0xRRGGBB and an alpha.
    static Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
    /// Linear blend, t = 0 gives `from`.
    static Rgba Mix(Rgba from, Rgba to, float t);
    /// Colour from hue (0..1 around the wheel), saturation and value.
    static Rgba Hsv(float hue, float saturation, float value, float alpha = 1.0f);

    /// Blended towards white by t.
    Rgba Lighter(float t) const;
    /// Channels scaled down by t, with a little extra saturation so shade stays rich.
    Rgba Darker(float t) const;
    /// Same colour with another alpha.
    Rgba WithAlpha(float alpha) const;
};
