#include "progress/MapTwinkle.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/World.h"

void MapTwinkle::Update() {
    float t = std::fmod(world().time().time() + phase, period);
    float s = t < flash ? size * std::sin(engine::kPi * t / flash) : 0.0f;
    transform().setLocalScale({s, s, 1});
}
