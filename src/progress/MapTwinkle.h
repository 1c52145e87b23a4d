#pragma once
// Glints that flash now and then: each one's object swells from nothing and shrinks away again.
// One behaviour flashes a whole field of them, as most wait between flashes most of the time.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class MapTwinkle : public engine::Behaviour {
public:
    struct Glint {
        engine::Ref<engine::GameObject> object;
        /// Seconds between two flashes, and the offset of the first.
        float period = 3.0f;
        float phase = 0.0f;
        /// Seconds a flash lasts, and its largest scale.
        float flash = 0.6f;
        float size = 1.0f;
        /// Game time until which it stays unseen (between two flashes).
        float quietUntil = 0;
    };

    /// Flashes `glint` from now on.
    void Add(Glint glint) { glints_.push_back(std::move(glint)); }
    const std::vector<Glint>& glints() const { return glints_; }

    void Update() override;

private:
    static constexpr float kWakeEarly = 0.1f;
    std::vector<Glint> glints_;
};
