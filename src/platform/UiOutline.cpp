/*
 * Lists the eight offsets for the outline's copies; an effectDistance of (2, 2) puts the straight
 * ones 3 away.
 */
#include "platform/UiOutline.h"

namespace engine {

std::vector<Vector2> UiOutline::Offsets() const {
    float x = effectDistance.x, y = effectDistance.y;
    return {{x, y}, {x, -y}, {-x, y}, {-x, -y}, {0, 1.5f * y}, {1.5f * x, 0}, {-1.5f * x, 0}, {0, -1.5f * y}};
}

} // namespace engine
