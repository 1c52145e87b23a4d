/*
 * Charges a gauge from destroyed bubbles of one colour and trades a full gauge for a power-up on
 * the launcher bubble. Ball::OnDestroy drives Fill, which lights the glow once the gauge reaches
 * 1. OnClick then checks the slot and the game state, starts the effects and calls ApplyPower,
 * which empties the gauge so that charging can begin again.
 */
#include "rules/Lamp.h"

#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiImage.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void Lamp::Awake() {
    if (fillRect) fillRect->setFillAmount(0);
    Show(light, false);
    Show(lightningEffect, false);
    if (colorLamp == static_cast<ItemColor>(0)) engine::Log::Error("lamp's color not defined");
}

void Lamp::OnEnable() {
    // The callback tests its own reference, so an event that comes after the lamp is gone does
    // nothing.
    fillSubscription_ = Ball::OnDestroy.Add([self = engine::Ref<Lamp>(this)](ItemColor color) {
        if (self) self->Fill(color);
    });
}

void Lamp::OnDisable() {
    Ball::OnDestroy.Remove(fillSubscription_);
}

float Lamp::FillAmount() const {
    return fillRect ? fillRect->fillAmount() : 0.0f;
}

// The list starts at enum value 1, so value 3 reads entry 2. A zero entry switches the lamp off; a
// value outside the list leaves it on.
bool Lamp::SwitchedOffInLevel() const {
    auto index = static_cast<int>(powerup) - 1;
    if (index < 0 || index >= static_cast<int>(LevelData::powerups.size())) return false;
    return LevelData::powerups[static_cast<size_t>(index)] == 0;
}

void Lamp::Update() {
    if (SwitchedOffInLevel()) {
        gameObject().SetActive(false);
        return;
    }
    // A full lamp repeats its flourish at random, in about one frame of a hundred.
    if (IsFull() && world().random().Range(0, 100) == 1 && anim) anim->SetTrigger("Play");
}

void Lamp::Fill(ItemColor color) {
    GameState state = GameEvent::Status();
    // A full gauge returns here, so the sound and glow below run once per charge, on the bubble
    // that completes it.
    if (color != colorLamp || !fillRect || IsFull() ||
        (state != GameState::BlockedGame && state != GameState::Playing))
        return;
    fillRect->setFillAmount(fillRect->fillAmount() + kFillStep);
    if (!IsFull()) return;
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->powerup_fill);
    if (anim) anim->SetTrigger("Play");
    Show(light, true);
}

void Lamp::OnClick() {
    engine::GameObject* slot = world().Find("boxCatapult");
    Square* catapult = slot ? slot->GetComponent<Square>() : nullptr;
    ball = catapult ? catapult->Busy() : nullptr;
    // Stored before the checks, so even a refused tap leaves its colour and bubble behind.
    clickedLampColor = colorLamp;
    mainscript* controller = mainscript::Instance();
    bool rainbowLoaded = controller && controller->lauchingBall && controller->lauchingBall->colorBoost;
    if (!ball || !IsFull() || GameEvent::Status() != GameState::Playing || ball->powerUp != Powerups::NONE ||
        rainbowLoaded)
        return;
    Show(light, false);
    Show(lightningEffect, true);
    StartCoroutine(FlyToTarget());
    // The sound and effects come first because ApplyPower empties the gauge that the check above
    // relied on.
    PlayActivationSound();
    ApplyPower();
}

void Lamp::ApplyPower() {
    mainscript* controller = mainscript::Instance();
    if (!ball || !IsFull() || colorLamp != clickedLampColor || !controller) return;
    controller->SetPower(powerup);
    fillRect->setFillAmount(0);
}

void Lamp::PlayActivationSound() {
    switch (powerup) {
    case Powerups::FIRE:
        PlayPowerUpClick(0);
        break;
    case Powerups::GROW:
        PlayPowerUpClick(3);
        break;
    case Powerups::WATER:
        PlayPowerUpClick(2);
        break;
    case Powerups::TRIPLE:
        PlayPowerUpClick(1);
        break;
    case Powerups::NONE:
        break;
    }
}

engine::Routine Lamp::FlyToTarget() {
    co_await engine::WaitForSeconds{1.5f};
    if (fillRect) fillRect->transform().setLocalPosition({0, 0, 0});
}

void Lamp::PlayPowerUpClick(int id) {
    if (SoundBase* sound = SoundBase::Instance())
        sound->PlaySound(SoundBase::At(sound->powerup_click, static_cast<size_t>(id)));
}
