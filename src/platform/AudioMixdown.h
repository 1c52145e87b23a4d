#pragma once
// The game's own mixer: sums the voices into two buses and writes the result as float frames.
// Effects (one-shots) share a bus with headroom and a look-ahead limiter; music (the sources' own
// voices) sits under it with a fixed gain, its sum held to full scale before that gain. The
// limiter's ceiling plus the music bus's largest sample stay below full scale, so the output can
// never clip, however many voices play at once.
// Single-threaded: a device thread that renders must lock around every call (SdlAudio does).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioLimiter.h"
#include "platform/AudioSamples.h"

namespace engine {

class AudioMixdown : public AudioBackend {
public:
    static constexpr int kDefaultRate = 44100;
    /// Effects bus: a voice at full scale comes out at this share of it (-10.5 dB), so a few voices
    /// add up without the limiter; only the piles of a large fall or the win drop meet it.
    static constexpr float kEffectsGain = 0.3f;
    /// Largest magnitude the effects bus lets through (-3 dBFS).
    static constexpr float kEffectsCeiling = 0.7f;
    /// Music bus: a voice at full scale comes out at this share of it.
    static constexpr float kMusicGain = 0.25f;
    static constexpr int kMaxVoices = 32;
    /// The same clip stacked on itself adds only loudness: the oldest copy makes way.
    static constexpr int kMaxCopiesOfAClip = 3;

    /// What the output has been like since the mixer was made.
    struct Meter {
        long long frames = 0;
        /// Largest magnitude put out.
        float peak = 0;
        /// Largest magnitude of the effects bus before its limiter.
        float effectsPeak = 0;
        /// Frames of the render calls in which the limiter held the effects down by more than 1 dB.
        long long limitedFrames = 0;
    };

    explicit AudioMixdown(int sampleRate = kDefaultRate);

    void PlayOneShot(const AudioClip& clip, float gain) override;
    void Play(int sourceId, const AudioClip& clip, float gain, bool loop) override;
    void Stop(int sourceId) override;
    void SetGain(int sourceId, float gain) override;

    /// The decoded samples of a clip (decoded once, then shared); nullptr when it cannot be read.
    std::shared_ptr<const AudioSamples> Samples(const AudioClip& clip);
    /// Starts a one-shot of decoded samples.
    void StartOneShot(std::shared_ptr<const AudioSamples> samples, float gain);
    /// Starts a source's own voice, replacing what that source played.
    void StartVoice(int sourceId, std::shared_ptr<const AudioSamples> samples, float gain, bool loop);

    /// Mixes the next `frames` stereo frames into `out` (interleaved, overwritten).
    void Render(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    /// Voices playing, fading ones included.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    const Meter& meter() const { return meter_; }

private:
    struct Voice {
        std::shared_ptr<const AudioSamples> samples;
        size_t frame = 0;
        float gain = 1;       // the gain applied now; it glides to targetGain so a change never clicks
        float targetGain = 1; // the gain asked for
        float level = 1;      // fade in and out, 0..1
        float levelStep = 0;  // per frame; a voice that fades to 0 ends
        int sourceId = 0;     // 0 for a one-shot
        bool loop = false;
        long long started = 0;
    };

    void FadeOut(Voice& voice, float seconds);
    void MakeRoomFor(const std::shared_ptr<const AudioSamples>& samples);
    /// Adds one voice into a bus; false when the voice has ended.
    bool MixVoice(Voice& voice, float* bus, int frames);
    float StepFor(float seconds) const;

    int sampleRate_;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const AudioSamples>> decoded_;
    AudioLimiter limiter_;
    std::vector<float> effects_, music_;
    long long voicesStarted_ = 0;
    Meter meter_;
};

} // namespace engine
