/*
 * Loads a WAV file through SDL and converts it in one go to float samples at the requested rate.
 * The raw bytes and the conversion stream live only inside the call; the caller gets shared,
 * read-only samples or null.
 */
#include "platform/AudioSamples.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"

namespace engine {

std::shared_ptr<const AudioSamples> AudioSamples::LoadWav(const std::string& file, int sampleRate) {
    SDL_AudioSpec spec;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // Decoding and conversion are plain code in SDL: no audio device or SDL_Init is needed.
    if (!SDL_LoadWAV(file.c_str(), &spec, &bytes, &length)) {
        Log::Warning("Sound clip unreadable: " + file + ": " + SDL_GetError());
        return nullptr;
    }
    // Mono stays mono, and anything above two channels is converted to stereo, so the mixer meets
    // one or two channels.
    const int channels = std::clamp<int>(spec.channels, 1, 2);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, sampleRate);
    auto samples = std::make_shared<AudioSamples>();
    samples->channels = channels;
    samples->sampleRate = sampleRate;
    // The flush marks the end of input; without it the stream may hold back the last converted
    // samples.
    bool ok = stream && SDL_AudioStreamPut(stream, bytes, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        // Available counts bytes: 705600 bytes are 176400 floats, or 88200 stereo frames. The
        // second resize trims to what was really delivered.
        samples->data.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got = SDL_AudioStreamGet(stream, samples->data.data(),
                                     static_cast<int>(samples->data.size() * sizeof(float)));
        ok = got >= 0;
        samples->data.resize(ok ? static_cast<size_t>(got) / sizeof(float) : 0);
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(bytes);
    if (!ok) {
        Log::Warning("Sound clip not converted: " + file + ": " + SDL_GetError());
        return nullptr;
    }
    return samples;
}

} // namespace engine
