#pragma once
// Animates a bubble's moves between launcher slots.

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

class Ball;

class bouncer : public engine::Behaviour {
public:
    engine::Vector3 tempPosition{};
    engine::Vector3 targetPrepare{};
    bool startBounce = false;
    float startTime = 0;
    bool isPaused = false;
    float gameOverBorder = 0;
    /// The shift of the cell the bubble sits in.
    float offset = 0;

    void Awake() override;

    /// Moves the bubble into the shooting slot; newBall() follows at the end.
    void bounceToCatapult(engine::Vector3 vec);
    /// Moves the bubble to another slot (at once while a win sends bubbles off).
    void bounceTo(engine::Vector3 vec);
    /// End of a move into the shooting slot: the bubble may be shot.
    void newBall();
    /// One step of the colour group search, on the bubble's behalf (BallMatch.cpp's partner).
    void checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter);
    static bool findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj);

private:
    void PrepareMove(engine::Vector3 vec);
};
