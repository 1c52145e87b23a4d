#include "platform/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenSize PlayArea(int windowWidth, int windowHeight) {
    int width = std::max(1, windowWidth), height = std::max(1, windowHeight);
    // Wider than 9:16 (width / height > 9 / 16, kept in integers).
    if (width * 16 > height * 9)
        width = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * 9 / 16)));
    return {width, height};
}

} // namespace engine
