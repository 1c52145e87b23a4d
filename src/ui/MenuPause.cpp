/*
 * Sets the status to WaitAfterClose whenever the component is disabled, if a GameEvent exists.
 */
#include "ui/MenuPause.h"

#include "rules/GameEvent.h"

void MenuPause::OnDisable() {
    if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::WaitAfterClose);
}
