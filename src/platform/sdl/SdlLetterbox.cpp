/*
 * Fits a logical screen into an output with one scale for both axes, then converts positions by
 * that scale, the viewport's offset and a flip of y.
 */
#include "platform/sdl/SdlLetterbox.h"

#include <algorithm>

namespace engine {

SdlLetterbox SdlLetterbox::Fit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight) {
    SdlLetterbox box;
    // Sizes below 1 count as 1, which keeps the scale above zero for the divisions in ToLogical.
    box.logicalWidth_ = std::max(1, logicalWidth);
    box.logicalHeight_ = std::max(1, logicalHeight);
    float ow = static_cast<float>(std::max(1, outputWidth)),
          oh = static_cast<float>(std::max(1, outputHeight));
    // 800x600 in 1920x1080 gives min(2.4, 1.8) = 1.8: a 1440x1080 viewport at x 240.
    box.scale_ = std::min(ow / box.logicalWidth_, oh / box.logicalHeight_);
    float w = box.logicalWidth_ * box.scale_, h = box.logicalHeight_ * box.scale_;
    box.viewport_ = {(ow - w) * 0.5f, (oh - h) * 0.5f, w, h};
    return box;
}

Vector2 SdlLetterbox::ToLogical(Vector2 output) const {
    float x = (output.x - viewport_.x) / scale_;
    float y = logicalHeight_ - (output.y - viewport_.y) / scale_;
    return {std::clamp(x, 0.0f, static_cast<float>(logicalWidth_)),
            std::clamp(y, 0.0f, static_cast<float>(logicalHeight_))};
}

Vector2 SdlLetterbox::ToOutput(Vector2 logical) const {
    return {viewport_.x + logical.x * scale_, viewport_.y + (logicalHeight_ - logical.y) * scale_};
}

Rect SdlLetterbox::ToOutput(const Rect& logical) const {
    // The flip makes the upper edge, yMax, the output's y.
    Vector2 topLeft = ToOutput(Vector2{logical.x, logical.yMax()});
    return {topLeft.x, topLeft.y, logical.width * scale_, logical.height * scale_};
}

} // namespace engine
