/*
 * Hands the game over to the WinMenu state after the banner.
 */
#include "rules/PreWinBanner.h"

#include "rules/GameEvent.h"

void PreWinBanner::Stop() {
    if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::WinMenu);
}
