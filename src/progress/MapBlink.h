#pragma once
// Closes a face's eyes for a blink every few seconds: shows its lids for a moment.

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

class MapBlink : public engine::Behaviour {
public:
    /// The closed lids, shown only during a blink.
    engine::Ref<engine::GameObject> lids;
    /// Seconds the eyes stay closed.
    float closed = 0.14f;

    void Start() override;
    void Update() override;

    /// Seconds between blinks, in turn: irregular, as a face blinks.
    static constexpr float kGaps[] = {3.2f, 4.6f, 0.35f, 2.7f, 5.1f};

private:
    double nextBlink_ = 0;
    int gap_ = 0;
};
