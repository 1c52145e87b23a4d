/*
 * Connects a scene object to the audio backend. The source's own voice runs under an id that Play,
 * setVolume and Stop share, while one-shots carry no id and cannot be changed once started.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"

namespace engine {

// Multiplies the factors at the moment of the call: volume 0.5, scale 0.5 and a mixer parameter at
// -20 dB give 0.025.
float AudioSource::Gain(float scale) const {
    Audio& audio = world().audio();
    if (mute || audio.muted) return 0;
    float mixerGain = mixerParameter.empty() ? 1.0f : audio.mixer().Gain(mixerParameter);
    return volume_ * scale * mixerGain;
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (playing_) world().audio().backend().SetGain(sourceId_, Gain(1));
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with no clip");
        return;
    }
    world().audio().backend().PlayOneShot(*oneShot, Gain(volumeScale));
}

void AudioSource::Play() {
    if (!clip) return;
    // The id is taken at the first Play and then kept, so a later Play replaces this source's
    // voice.
    if (sourceId_ == 0) sourceId_ = world().audio().NewSourceId();
    world().audio().backend().Play(sourceId_, *clip, Gain(1), loop);
    playStartedAt_ = world().time().timeAsDouble();
    playing_ = true;
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    world().audio().backend().Stop(sourceId_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    // Judged by game time and the clip's header length, not by asking the backend. A clip whose
    // length could not be read counts as finished at once unless it loops.
    return loop || world().time().timeAsDouble() < playStartedAt_ + clip->length;
}

void AudioSource::OnLiveChanged(bool live) {
    // Coming back does not resume the voice; Play has to be called again.
    if (!live) Stop();
}

} // namespace engine
