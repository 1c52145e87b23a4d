/*
 * Plays one swish as the window opens and another as it closes, when it also sets the Tutorial
 * state and hides itself.
 */
#include "rules/PreTutorial.h"

#include "platform/GameObject.h"
#include "rules/GameEvent.h"
#include "ui/SoundBase.h"

void PreTutorial::OnEnable() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(SoundBase::At(sound->swish, 0));
}

void PreTutorial::Stop() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(SoundBase::At(sound->swish, 1));
    if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::Tutorial);
    gameObject().SetActive(false);
}
