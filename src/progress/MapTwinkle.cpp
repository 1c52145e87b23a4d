#include "progress/MapTwinkle.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/World.h"

void MapTwinkle::Update() {
    // A glint between flashes waits without a look at the clock's phase, and a still glint does
    // not touch its transform (which would have it drawn again).
    float now = world().time().time();
    for (Glint& glint : glints_) {
        if (now < glint.quietUntil) continue;
        float t = std::fmod(now + glint.phase, glint.period);
        float s = t < glint.flash ? glint.size * std::sin(engine::kPi * t / glint.flash) : 0.0f;
        // Woken a little early, so that rounding never lets it sleep into a flash.
        if (s == 0.0f && t >= glint.flash) glint.quietUntil = now + (glint.period - t) - kWakeEarly;
        engine::GameObject* object = glint.object.Get();
        if (!object) continue;
        engine::Transform& transform = object->transform();
        if (transform.localScale().x != s || transform.localScale().y != s)
            transform.setLocalScale({s, s, 1});
    }
}
