#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// Channels 0..kVoices-1 belong to sources' own voices; one-shots use the rest.
constexpr int kVoices = 8;
constexpr int kOneShotGroup = 1;
constexpr int kStartFadeMs = 8;
constexpr int kStopFadeMs = 40;
constexpr int kLoopFadeInMs = 250;
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio, the game runs silent: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, the game runs silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kVoices);
    Mix_GroupChannels(kVoices, kChannels - 1, kOneShotGroup);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Voices add up in the mix: each one leaves room for the others, and the music (a source's own
// looping voice) sits under the effects.
constexpr float kEffectHeadroom = 0.32f;
constexpr float kVoiceHeadroom = 0.25f;

int SdlAudio::GainToVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudio::Load(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
    if (!chunk) Log::Warning("Sound clip unreadable: " + clip.name + ": " + Mix_GetError());
    chunks_[clip.file].reset(chunk);
    return chunk;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float gain) {
    int volume = GainToVolume(gain * kEffectHeadroom);
    if (volume == 0) return;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        // Every channel is busy: the oldest one-shot makes room.
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    Mix_Volume(channel, volume);
    Mix_FadeInChannel(channel, chunk, 0, kStartFadeMs);
}

int SdlAudio::ChannelFor(int sourceId) {
    auto it = sourceChannels_.find(sourceId);
    if (it != sourceChannels_.end()) return it->second;
    // Voices are handed out in turn; a ninth source takes over the oldest voice's channel.
    int channel = nextVoice_;
    nextVoice_ = (nextVoice_ + 1) % kVoices;
    std::erase_if(sourceChannels_, [channel](const auto& e) { return e.second == channel; });
    sourceChannels_[sourceId] = channel;
    return channel;
}

void SdlAudio::Play(int sourceId, const AudioClip& clip, float gain, bool loop) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    int channel = ChannelFor(sourceId);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, GainToVolume(gain * kVoiceHeadroom));
    Mix_FadeInChannel(channel, chunk, loop ? -1 : 0, loop ? kLoopFadeInMs : kStartFadeMs);
}

void SdlAudio::Stop(int sourceId) {
    auto it = sourceChannels_.find(sourceId);
    if (it != sourceChannels_.end() && Mix_Playing(it->second)) Mix_FadeOutChannel(it->second, kStopFadeMs);
}

void SdlAudio::SetGain(int sourceId, float gain) {
    auto it = sourceChannels_.find(sourceId);
    if (it != sourceChannels_.end()) Mix_Volume(it->second, GainToVolume(gain * kVoiceHeadroom));
}

} // namespace engine
