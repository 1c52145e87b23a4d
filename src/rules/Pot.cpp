/*
 * Ends the fall of bubbles that enter the trigger, with a random combo sound and a quieter fall
 * sound on top.
 */
#include "rules/Pot.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "ui/SoundBase.h"

void Pot::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.name().find("ball") == std::string::npos) return;
    Ball* ball = object.GetComponent<Ball>();
    // A bubble that is not falling, such as one in flight from the launcher, passes through
    // untouched.
    if (!ball || !ball->falling) return;
    if (SoundBase* sound = SoundBase::Instance()) {
        sound->PlaySound(SoundBase::Random(sound->combo, world().random(), 4));
        if (sound->audioSource && sound->ballDestroyOnFall)
            sound->audioSource->PlayOneShot(sound->ballDestroyOnFall, kFallSoundVolume);
    }
    ball->EndFall();
}
