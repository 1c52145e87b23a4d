#pragma once
// An outline around a graphic: eight shadow copies around it, four diagonal at the effect
// distance and four straight at one and a half times it.

#include "platform/UiShadow.h"

namespace engine {

class UiOutline : public UiShadow {
public:
    std::vector<Vector2> Offsets() const override;
};

} // namespace engine
