/*
 * Plays the game's sounds through SDL. Open starts the device, after which SDL calls Fill whenever
 * it needs more output; Fill renders mixdown_ into buffer_ as floats and converts them to 16-bit
 * samples. The play, stop and gain calls alter that same mixdown_ under DeviceLock, which keeps
 * Fill from running meanwhile.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr int kFramesPerCallback = 1024;

// Holds the device's lock for one change of the voices.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};
} // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio, the game runs silent: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixdown::kDefaultRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &SdlAudio::Fill;
    // The callback keeps this raw pointer, so the object must stay at its heap address until the
    // device closes.
    wanted.userdata = audio.get();
    // No change allowed: SDL converts for a device that differs, and the mixer keeps its rate.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio->device_ == 0) {
        Log::Warning(std::string("No audio device, the game runs silent: ") + SDL_GetError());
        // Undone here because the destructor returns early while device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; Fill is first called after this.
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

SdlAudio::SdlAudio() {
    // Room for one full stereo callback, so Fill's resize need not allocate.
    buffer_.reserve(2 * kFramesPerCallback);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    // Closing ends the callbacks before mixdown_ and buffer_ are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sint16 SdlAudio::ToDevice(float sample) {
    // 0.5 gives 16383.5, rounded to 16384; -1 gives -32767.
    return static_cast<Sint16>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // 4096 bytes make 1024 stereo frames, or 2048 samples.
    const int frames = bytes / static_cast<int>(2 * sizeof(Sint16));
    audio.buffer_.resize(static_cast<size_t>(frames) * 2);
    audio.mixdown_.Render(audio.buffer_.data(), frames);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (size_t i = 0; i < audio.buffer_.size(); ++i)
        out[i] = ToDevice(audio.buffer_[i]);
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float gain) {
    if (gain <= 0) return;
    // Fetched before locking, so this work cannot hold up Fill.
    auto samples = mixdown_.Samples(clip);
    DeviceLock lock(device_);
    mixdown_.StartOneShot(std::move(samples), gain);
}

void SdlAudio::Play(int sourceId, const AudioClip& clip, float gain, bool loop) {
    auto samples = mixdown_.Samples(clip);
    DeviceLock lock(device_);
    mixdown_.StartVoice(sourceId, std::move(samples), gain, loop);
}

void SdlAudio::Stop(int sourceId) {
    DeviceLock lock(device_);
    mixdown_.Stop(sourceId);
}

void SdlAudio::SetGain(int sourceId, float gain) {
    DeviceLock lock(device_);
    mixdown_.SetGain(sourceId, gain);
}

} // namespace engine
