#include "progress/MapTwinkle.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/World.h"

void MapTwinkle::Update() {
    // Most glints are between flashes most of the time: they wait without a look at the clock's
    // phase, and a still glint does not touch its transform (which would have it drawn again).
    float now = world().time().time();
    if (now < quietUntil_) return;
    float t = std::fmod(now + phase, period);
    float s = t < flash ? size * std::sin(engine::kPi * t / flash) : 0.0f;
    // Woken a little early, so that rounding never lets it sleep into a flash.
    if (s == 0.0f && t >= flash) quietUntil_ = now + (period - t) - kWakeEarly;
    if (transform().localScale().x != s || transform().localScale().y != s)
        transform().setLocalScale({s, s, 1});
}
