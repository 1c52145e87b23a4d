#include "ui/SoundParticle.h"

#include "ui/SoundBase.h"

namespace {

// On the player's own source, so a clip the designer left out is reported by the platform.
void PlayOnPlayer(SoundBase::Clip (*pick)(const SoundBase&)) {
    SoundBase* sound = SoundBase::Instance();
    if (sound && sound->audioSource) sound->audioSource->PlayOneShot(pick(*sound));
}

} // namespace

void SoundParticle::Stop() {
    PlayOnPlayer([](const SoundBase& s) { return SoundBase::At(s.swish, 0); });
}

void SoundParticle::Hit() {
    PlayOnPlayer([](const SoundBase& s) { return s.hit; });
}
