/*
 * Slides a bubble between launcher slots with linear tweens. Both kinds of move first record
 * start, target and time in PrepareMove, then pass the target to the tween system. Only the move
 * into the shooting slot has a completion step, which marks the bubble as new and lights the
 * slot's aim effect when that boost is on.
 */
#include "shooting/bouncer.h"

#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

void bouncer::Awake() {
    targetPrepare = transform().position();
    if (mainscript* controller = mainscript::Instance()) {
        isPaused = controller->isPaused;
        gameOverBorder = controller->gameOverBorder;
    }
}

void bouncer::PrepareMove(engine::Vector3 vec) {
    // The bubble keeps its own z; only x and y of the requested point count.
    targetPrepare = {vec.x, vec.y, transform().position().z};
    tempPosition = transform().position();
    startBounce = true;
    startTime = world().time().time();
}

void bouncer::bounceToCatapult(engine::Vector3 vec) {
    PrepareMove(vec);
    // The bubble may be gone before the 0.3 s tween ends, so the callback holds a Ref and tests
    // it.
    engine::Ref<bouncer> self(this);
    world().tweens().MoveTo(
        gameObject(),
        {.position = targetPrepare, .time = 0.3f, .easetype = engine::EaseType::linear, .onComplete = [self] {
             if (self) self->newBall();
         }});
    Square::waitForAnim = false;
}

void bouncer::bounceTo(engine::Vector3 vec) {
    PrepareMove(vec);
    GameEvent* events = GameEvent::Instance();
    if (!events) return;
    // Stays 0.3 s in play and drops to 0.00001 s during a win; in other states no tween starts,
    // although PrepareMove has already recorded the target.
    float time = 0;
    if (events->GameStatus() == GameState::Playing)
        time = 0.3f;
    else if (events->GameStatus() == GameState::WinProccess)
        time = 0.00001f;
    else
        return;
    engine::TweenArgs move;
    move.position = targetPrepare;
    move.time = time;
    move.easetype = engine::EaseType::linear;
    world().tweens().MoveTo(gameObject(), move);
}

void bouncer::newBall() {
    if (Ball* ball = GetComponent<Ball>()) ball->newBall = true;
    Square::waitForAnim = false;
    if (!BoostVariables::AimBoost) return;
    if (mainscript* controller = mainscript::Instance(); controller && controller->boxCatapult)
        if (auto* slot = controller->boxCatapult->GetComponent<Square>(); slot && slot->aim_boost_effect)
            slot->aim_boost_effect->SetActive(true);
}
