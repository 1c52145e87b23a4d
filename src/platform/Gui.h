#pragma once
// Immediate-mode GUI of the frame: boxes drawn from OnGUI. The window backend draws them;
// headless they are only recorded. Rectangles are in screen pixels from the top-left corner.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct GuiBox {
    Rect rect;
    std::string text;
};

class Gui {
public:
    /// Draws a box with a centred text this frame.
    void Box(Rect rect, std::string text) { boxes_.push_back({rect, std::move(text)}); }
    /// Boxes drawn so far this frame.
    const std::vector<GuiBox>& Boxes() const { return boxes_; }
    void BeginFrame() { boxes_.clear(); }

private:
    std::vector<GuiBox> boxes_;
};

} // namespace engine
