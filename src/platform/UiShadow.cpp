/*
 * Colours a shadow's copies, fading them with the graphic when asked.
 */
#include "platform/UiShadow.h"

namespace engine {

Color UiShadow::CopyColor(Color graphicColor) const {
    Color c = effectColor;
    if (useGraphicAlpha) c.a *= graphicColor.a;
    return c;
}

} // namespace engine
