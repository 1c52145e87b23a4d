#pragma once
// A power-up lamp beside the launcher: charges with the bubbles of its colour that are
// destroyed during play, glows when full, and a tap hands its power-up to the launcher bubble.

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace engine {
class Animator;
class GameObject;
class UiImage;
} // namespace engine

class Ball;

class Lamp : public engine::Behaviour {
public:
    /// Charge a destroyed bubble of the lamp's colour adds (1/15).
    static constexpr float kFillStep = 0.06666667f;

    /// The gauge; its fill amount is the charge.
    engine::Ref<engine::UiImage> fillRect;
    ItemColor colorLamp = static_cast<ItemColor>(0);
    /// The glow of a full lamp.
    engine::Ref<engine::GameObject> light;
    Powerups powerup = Powerups::NONE;
    /// Has the trigger "Play", the full lamp's flourish.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> lightningEffect;
    /// The launcher bubble and the lamp's colour at the last tap.
    engine::Ref<Ball> ball;
    ItemColor clickedLampColor = static_cast<ItemColor>(0);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Charges the lamp for one destroyed bubble of `color`.
    void Fill(ItemColor color);
    /// A tap on the lamp.
    void OnClick();
    /// Gives the launcher bubble the lamp's power-up and empties the lamp.
    void ApplyPower();
    void PlayActivationSound();
    /// Puts the gauge back in place 1.5 s after a use.
    engine::Routine FlyToTarget();
    /// Plays the lamp click clip `id` once.
    static void PlayPowerUpClick(int id);

    /// The charge, 0 to 1.
    float FillAmount() const;

private:
    bool IsFull() const { return FillAmount() == 1.0f; }
    bool SwitchedOffInLevel() const;

    engine::Event<ItemColor>::Id fillSubscription_ = 0;
};
