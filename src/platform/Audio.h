#pragma once
// Audio: clips, a mixer with exposed parameters in decibels, and the backend that plays.
// Headless worlds use the recording backend, so a test can ask which clips played.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets;

/// A sound clip: its name, its length and where its samples live.
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file;
};

/// Decibels to a linear gain: 0 dB is 1, -80 dB is silence for every practical purpose.
float DecibelsToGain(float decibels);

class AudioMixer {
public:
    /// Sets an exposed parameter in decibels.
    void SetFloat(const std::string& name, float decibels) { parameters_[name] = decibels; }
    /// The parameter's value; nullopt when never set.
    std::optional<float> GetFloat(const std::string& name) const;
    /// Linear gain of a parameter; 1 when it was never set.
    float Gain(const std::string& name) const;

private:
    std::map<std::string, float> parameters_;
};

/// What actually makes (or records) sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Fire-and-forget play of a clip at a linear gain.
    virtual void PlayOneShot(const AudioClip& clip, float gain) = 0;
    /// Starts a source's own voice (replacing what it played).
    virtual void Play(int sourceId, const AudioClip& clip, float gain, bool loop) = 0;
    virtual void Stop(int sourceId) = 0;
    virtual void SetGain(int sourceId, float gain) = 0;
};

/// Plays nothing and remembers nothing: for a run without sound that nobody inspects (a recorder
/// there would keep every clip of a long run).
class SilentAudioBackend : public AudioBackend {
public:
    void PlayOneShot(const AudioClip&, float) override {}
    void Play(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void SetGain(int, float) override {}
};

/// Records every play; nothing is heard.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float gain;
        bool oneShot;
        bool loop;
        int sourceId;
    };
    void PlayOneShot(const AudioClip& clip, float gain) override {
        played.push_back({clip.name, gain, true, false, -1});
    }
    void Play(int sourceId, const AudioClip& clip, float gain, bool loop) override {
        played.push_back({clip.name, gain, false, loop, sourceId});
    }
    void Stop(int sourceId) override { stopped.push_back(sourceId); }
    void SetGain(int, float) override {}
    /// How often a clip was started (one-shot or not).
    int Count(const std::string& clip) const;
    std::vector<std::string> Names() const;

    std::vector<Played> played;
    std::vector<int> stopped;
};

class Audio {
public:
    Audio();
    AudioMixer& mixer() { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The recording backend when it is the one in use, else nullptr.
    RecordingAudioBackend* recording() { return recording_; }
    int NewSourceId() { return ++lastSourceId_; }
    /// Silences everything (the --mute option).
    bool muted = false;

    /// Clip "Sounds/x": looked up under the asset roots as x.wav (length read from its header).
    std::shared_ptr<const AudioClip> LoadClip(const Assets& assets, const std::string& path);

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    int lastSourceId_ = 0;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace engine
