#pragma once
// One leaf of the grow column: knows when its grow animation has played out.

#include <functional>

#include "platform/Behaviour.h"

class BeginLeafAnimation : public engine::Behaviour {
public:
    /// Set by the end of the leaf's grow animation.
    bool finished = false;

    /// Starts the object's grow animation and listens for its end.
    void Awake() override;

    /// Bound to the end of the grow animation.
    void OnFinishedAnimation() { finished = true; }
    /// Runs `callback` at the first physics step after the animation has finished.
    void OnFinished(std::function<void()> callback);

private:
    engine::Routine WaitForFinish(std::function<void()> callback);
};
