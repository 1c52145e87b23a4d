#pragma once
// A sound source on a scene object: one-shots, its own (looping) voice, a volume.

#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    /// Mixer parameter (decibels) this source is routed through; empty for none.
    std::string mixerParameter;

    float volume() const { return volume_; }
    void setVolume(float v);
    /// Plays a clip once on top of whatever plays; `volumeScale` multiplies the volume.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    /// Starts `clip` from its beginning.
    void Play();
    void Stop();
    /// True while the source's own voice plays (a looping voice plays until stopped).
    bool isPlaying() const;

private:
    float Gain(float scale) const;
    void OnLiveChanged(bool live) override;

    float volume_ = 1.0f;
    int sourceId_ = 0;
    double playStartedAt_ = -1;
    bool playing_ = false;
};

} // namespace engine
