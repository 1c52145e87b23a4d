#pragma once
// The win banner; when it has played, the level-complete window follows.

#include "platform/Behaviour.h"

class PreWinBanner : public engine::Behaviour {
public:
    /// Called when the banner has played.
    void Stop();
};
