#pragma once
// The back key outside a level: a press asks, 0.2 s later, whether to quit the game, unless a
// window took the press for itself (Hold).

#include "platform/Behaviour.h"
#include "platform/Ref.h"

class Quitting : public engine::Behaviour {
public:
    /// The live one (one per scene), or nullptr.
    static Quitting* instance() { return instance_.Get(); }

    /// Set for 0.2 s after Hold: the back key is ignored meanwhile.
    bool hold = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Cancels a pending quit question and ignores the back key for 0.2 s.
    void Hold();

private:
    engine::Routine AskAfterDelay();
    engine::Routine HoldFor();

    static engine::Ref<Quitting> instance_;
};
