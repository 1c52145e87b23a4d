#pragma once
// One object for the whole run that counts the levels started since the app was launched.

#include "platform/Behaviour.h"
#include "platform/Ref.h"

class LevelCounter : public engine::Behaviour {
public:
    /// Game-scene starts since the process began; the game-scene controller counts them.
    static int levelsCounted;

    /// The live counter object, or nullptr.
    static LevelCounter* THIS() { return this_.Get(); }

    /// Keeps the first counter for the whole run; a later one removes its own object.
    void Start() override;

private:
    static engine::Ref<LevelCounter> this_;
};
