/*
 * Mixes playing voices into stereo blocks. Starting a sound decodes its clip if needed and adds a
 * voice; Render then advances each voice, limits the effects and adds the music. Stopping or
 * crowding out a voice just turns its level downwards, and Render removes it once it has faded to
 * 0. The sign of levelStep therefore tells the states apart: negative means on the way out, and
 * such voices no longer count or take gain changes.
 */
#include "platform/AudioMixdown.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kLimiterLookaheadFrames = 64; // 1.5 ms at 44.1 kHz
constexpr float kLimiterReleaseSeconds = 0.08f;
constexpr float kLoopFadeInSeconds = 0.25f;
constexpr float kStopFadeSeconds = 0.04f;
constexpr float kMakeRoomFadeSeconds = 0.01f;
constexpr float kGainGlideSeconds = 0.005f;
// A limiter holding the effects down by more than 1 dB is heard as the mix ducking.
constexpr float kAudibleReduction = 0.89f;

float Peak(const std::vector<float>& bus, int samples) {
    float peak = 0;
    for (int i = 0; i < samples; ++i)
        peak = std::max(peak, std::fabs(bus[static_cast<size_t>(i)]));
    return peak;
}
} // namespace

AudioMixdown::AudioMixdown(int sampleRate)
    : sampleRate_(sampleRate),
      limiter_(kEffectsCeiling, kLimiterLookaheadFrames, kLimiterReleaseSeconds, sampleRate) {
    // Room for every voice and the ones fading out, so starting a voice never allocates while a
    // device thread waits on the lock.
    voices_.reserve(2 * kMaxVoices);
}

float AudioMixdown::StepFor(float seconds) const {
    // Change per frame that covers 0 to 1 in the given time: 0.04 s at 44100 Hz is 1764 frames, so
    // 1/1764. The inner maximum keeps the step at 1 or less, even for zero seconds.
    return 1.0f / std::max(1.0f, seconds * static_cast<float>(sampleRate_));
}

std::shared_ptr<const AudioSamples> AudioMixdown::Samples(const AudioClip& clip) {
    auto it = decoded_.find(clip.file);
    if (it != decoded_.end()) return it->second;
    auto samples = clip.file.empty() ? nullptr : AudioSamples::LoadWav(clip.file, sampleRate_);
    // A failed decode is stored as null, so the file is not tried again on each play.
    decoded_[clip.file] = samples;
    return samples;
}

void AudioMixdown::PlayOneShot(const AudioClip& clip, float gain) {
    // A silent one-shot can be dropped because its gain is fixed at the start. Play keeps silent
    // voices, since SetGain may raise them later.
    if (gain > 0) StartOneShot(Samples(clip), gain);
}

void AudioMixdown::Play(int sourceId, const AudioClip& clip, float gain, bool loop) {
    StartVoice(sourceId, Samples(clip), gain, loop);
}

void AudioMixdown::FadeOut(Voice& voice, float seconds) {
    // The faster of two fades wins: a voice already leaving over 0.01 s is not slowed by a Stop of
    // 0.04 s. A voice still fading in has a positive step, which loses here, so it turns round
    // from its current level.
    voice.levelStep = -std::max(StepFor(seconds), -voice.levelStep);
}

void AudioMixdown::MakeRoomFor(const std::shared_ptr<const AudioSamples>& samples) {
    // Finds the oldest matching one-shot and the number of matches, skipping music and voices
    // already fading out.
    auto oldest = [&](auto&& counts) {
        Voice* found = nullptr;
        int n = 0;
        for (Voice& v : voices_)
            if (v.levelStep >= 0 && v.sourceId == 0 && counts(v)) {
                ++n;
                if (!found || v.started < found->started) found = &v;
            }
        return std::pair{found, n};
    };
    auto [oldestCopy, copies] = oldest([&](const Voice& v) { return v.samples == samples; });
    if (copies >= kMaxCopiesOfAClip) FadeOut(*oldestCopy, kMakeRoomFadeSeconds);
    // Counted after the copy fade above, so that voice is already left out: with 32 playing and
    // three of them copies, one fades, 31 remain and no second voice is sacrificed.
    auto [oldestOne, playing] = oldest([](const Voice&) { return true; });
    if (playing >= kMaxVoices) FadeOut(*oldestOne, kMakeRoomFadeSeconds);
}

void AudioMixdown::StartOneShot(std::shared_ptr<const AudioSamples> samples, float gain) {
    if (!samples || samples->Frames() == 0) return;
    MakeRoomFor(samples);
    if (voices_.size() >= voices_.capacity()) return; // everything is fading out at once
    Voice voice;
    voice.samples = std::move(samples);
    voice.gain = voice.targetGain = gain;
    voice.started = ++voicesStarted_;
    voices_.push_back(std::move(voice));
}

void AudioMixdown::StartVoice(int sourceId, std::shared_ptr<const AudioSamples> samples, float gain,
                              bool loop) {
    // The old voice fades out beside the new one under the same id. This has to come before the
    // new voice is added, or that one would be faded too.
    Stop(sourceId);
    if (!samples || samples->Frames() == 0 || voices_.size() >= voices_.capacity()) return;
    Voice voice;
    voice.samples = std::move(samples);
    voice.gain = voice.targetGain = gain;
    voice.sourceId = sourceId;
    voice.loop = loop;
    voice.started = ++voicesStarted_;
    // A loop comes in softly; a single play starts as recorded, its clip has its own fade.
    if (loop) {
        voice.level = 0;
        // The step stays positive after the level reaches 1, where MixVoice clamps it.
        voice.levelStep = StepFor(kLoopFadeInSeconds);
    }
    voices_.push_back(std::move(voice));
}

void AudioMixdown::Stop(int sourceId) {
    for (Voice& v : voices_)
        if (v.sourceId == sourceId) FadeOut(v, kStopFadeSeconds);
}

void AudioMixdown::SetGain(int sourceId, float gain) {
    // Sets the target alone; MixVoice glides towards it.
    for (Voice& v : voices_)
        if (v.sourceId == sourceId && v.levelStep >= 0) v.targetGain = gain;
}

bool AudioMixdown::MixVoice(Voice& voice, float* bus, int frames) {
    const AudioSamples& samples = *voice.samples;
    const size_t length = samples.Frames();
    const float glide = StepFor(kGainGlideSeconds);
    for (int i = 0; i < frames; ++i) {
        // Checked before reading, so a loop wraps without a gap. Wrapping to 0 relies on the clip
        // having at least one frame, which both start methods ensure.
        if (voice.frame >= length) {
            if (!voice.loop) return false;
            voice.frame = 0;
        }
        voice.level = std::clamp(voice.level + voice.levelStep, 0.0f, 1.0f);
        if (voice.level <= 0 && voice.levelStep < 0) return false;
        // Closes a fixed share of the remaining difference per frame, about 1/220 at 44100 Hz, so
        // the change is quick at first and then eases in.
        voice.gain += (voice.targetGain - voice.gain) * glide;
        const float g = voice.gain * voice.level;
        const float* in = samples.data.data() + voice.frame * static_cast<size_t>(samples.channels);
        bus[2 * i] += in[0] * g;
        // The last channel feeds the right side: index 0 again for mono, index 1 for stereo.
        bus[2 * i + 1] += in[samples.channels - 1] * g;
        ++voice.frame;
    }
    return true;
}

void AudioMixdown::Render(float* out, int frames) {
    const size_t samples = static_cast<size_t>(frames) * 2;
    effects_.assign(samples, 0.0f);
    music_.assign(samples, 0.0f);
    // The predicate does the mixing and runs once per voice; a voice that ends within the block
    // has already added its last frames when it is erased.
    std::erase_if(voices_, [&](Voice& v) {
        return !MixVoice(v, v.sourceId == 0 ? effects_.data() : music_.data(), frames);
    });

    for (float& s : effects_)
        s *= kEffectsGain;
    meter_.effectsPeak = std::max(meter_.effectsPeak, Peak(effects_, static_cast<int>(samples)));
    // Runs after the bus gain, so two full-scale voices peak at 0.6 and pass, while three reach
    // 0.9 and are held to 0.7. The limiter's delay puts effects 64 frames behind the music.
    limiter_.Process(effects_.data(), frames);
    if (limiter_.lowestGain() < kAudibleReduction) meter_.limitedFrames += frames;
    for (size_t i = 0; i < samples; ++i) {
        // At most kEffectsCeiling + kMusicGain: below full scale by construction.
        out[i] = effects_[i] + std::clamp(music_[i], -1.0f, 1.0f) * kMusicGain;
        meter_.peak = std::max(meter_.peak, std::fabs(out[i]));
    }
    meter_.frames += frames;
}

} // namespace engine
