#pragma once
// Fits the game's logical screen into the window's pixels, keeping its aspect: the largest
// centred viewport that fits, bars on the other sides. Maps between window pixels (top-left
// origin, y down) and logical screen pixels (lower-left origin, y up).

#include "platform/Math.h"

namespace engine {

class SdlLetterbox {
public:
    /// The fit of a logical screen into an output of the given pixel size.
    static SdlLetterbox Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);

    /// Output pixels per logical pixel.
    float scale() const { return scale_; }
    /// Viewport in output pixels, top-left origin.
    Rect viewport() const { return viewport_; }
    int logicalWidth() const { return logicalWidth_; }
    int logicalHeight() const { return logicalHeight_; }

    /// An output pixel position to the logical screen, clamped onto it.
    Vector2 ToLogical(Vector2 output) const;
    /// A logical screen position to output pixels.
    Vector2 ToOutput(Vector2 logical) const;
    /// A logical rectangle (lower-left origin) to output pixels (top-left origin).
    Rect ToOutput(const Rect& logical) const;

private:
    float scale_ = 1;
    Rect viewport_;
    int logicalWidth_ = 1;
    int logicalHeight_ = 1;
};

} // namespace engine
