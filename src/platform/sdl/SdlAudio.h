#pragma once
// Sound through an SDL audio device, mixed by the game's own AudioMixdown (buses, headroom and a
// limiter, so the output never clips). The device thread renders; every change from the game
// locks the device for the moment it takes. Clips are decoded on the game's thread.

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/AudioMixdown.h"

namespace engine {

class SdlAudio : public AudioBackend {
public:
    /// Opens the audio device; nullptr (logged) when there is none, and the game stays silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(const AudioClip& clip, float gain) override;
    void Play(int sourceId, const AudioClip& clip, float gain, bool loop) override;
    void Stop(int sourceId) override;
    void SetGain(int sourceId, float gain) override;

    /// A float sample to the device's 16-bit one (rounded; the mix never reaches full scale).
    static Sint16 ToDevice(float sample);

private:
    SdlAudio();
    static void Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    AudioMixdown mixdown_;
    std::vector<float> buffer_;
};

} // namespace engine
