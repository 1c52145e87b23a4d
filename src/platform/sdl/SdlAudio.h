#pragma once
// Sound through SDL_mixer. One-shots take a free channel at their gain; each source's own voice
// (music, loops) keeps a reserved channel. WAV clips load once by file. Voices start and stop
// with short fades, so nothing clicks.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"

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

    /// Linear gain 0..1 to the mixer's channel volume.
    static int GainToVolume(float gain);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    SdlAudio() = default;
    Mix_Chunk* Load(const AudioClip& clip);
    int ChannelFor(int sourceId);

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::map<int, int> sourceChannels_;
    int nextVoice_ = 0;
};

} // namespace engine
