/*
 * Turns state changes and launches into animation parameters while the component is enabled.
 * OnDisable needs the ids stored by OnEnable to drop the handlers, which capture a bare this.
 */
#include "rules/CharAnim.h"

#include "rules/GameEvent.h"
#include "shooting/Ball.h"

void CharAnim::OnEnable() {
    statusSubscription_ = GameEvent::OnStatus.Add([this](GameState s) { OnStatusChanged(s); });
    threwSubscription_ = Ball::OnThrew.Add([this] { Throw(); });
}

void CharAnim::OnDisable() {
    GameEvent::OnStatus.Remove(statusSubscription_);
    Ball::OnThrew.Remove(threwSubscription_);
}

void CharAnim::OnStatusChanged(GameState status) {
    switch (status) {
    case GameState::Playing:
        if (!anim.Idle) anim.Idle = true;
        break;
    case GameState::OutOfMoves:
        // Stays off until the next Playing state turns it on again.
        anim.Idle = false;
        anim.SetTrigger("Lose");
        break;
    case GameState::WinBanner:
        anim.SetTrigger("Win");
        break;
    default:
        break;
    }
}
