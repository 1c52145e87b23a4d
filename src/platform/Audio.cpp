/*
 * Turns decibel settings into linear gains, answers questions about recorded plays, and finds
 * clips on disk with their length. LoadClip tries its cache, then resolves a .wav file and reads
 * just its header; the samples are left to the backend. An Audio starts with a recording backend,
 * so it accepts plays before SetBackend is called.
 */
#include "platform/Audio.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace engine {

// The cut-off makes -80 dB and below exactly 0. Above it, 20 dB is a factor of ten: -20 dB gives
// 0.1.
float DecibelsToGain(float decibels) { return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f); }

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

float AudioMixer::Gain(const std::string& name) const {
    auto value = GetFloat(name);
    return value ? DecibelsToGain(*value) : 1.0f;
}

int RecordingAudioBackend::Count(const std::string& clip) const {
    int n = 0;
    for (const auto& p : played)
        if (p.clip == clip) ++n;
    return n;
}

std::vector<std::string> RecordingAudioBackend::Names() const {
    std::vector<std::string> names;
    for (const auto& p : played) names.push_back(p.clip);
    return names;
}

Audio::Audio() { SetBackend(std::make_unique<RecordingAudioBackend>()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Refreshed on each swap, because the assignment above destroys the old backend and this
    // pointer does not own what it points to.
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

namespace {

// Seconds of a PCM WAV file from its header; 0 when it cannot be read.
float WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
    std::uint32_t byteRate = 0, dataSize = 0;
    char header[8];
    // Walks the chunks up to "data". The format chunk has to come first, or the byte rate is still
    // 0 and so is the result. 176400 data bytes at 88200 bytes per second give 2 seconds.
    while (in.read(header, 8)) {
        std::uint32_t size = static_cast<std::uint8_t>(header[4]) | static_cast<std::uint8_t>(header[5]) << 8 |
                             static_cast<std::uint8_t>(header[6]) << 16 |
                             static_cast<std::uint32_t>(static_cast<std::uint8_t>(header[7])) << 24;
        std::string id(header, 4);
        if (id == "fmt ") {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            byteRate = static_cast<std::uint8_t>(fmt[8]) | static_cast<std::uint8_t>(fmt[9]) << 8 |
                       static_cast<std::uint8_t>(fmt[10]) << 16 |
                       static_cast<std::uint32_t>(static_cast<std::uint8_t>(fmt[11])) << 24;
            // 16 bytes are already read and chunks are padded to an even size: a size of 18 skips
            // 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            dataSize = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return byteRate > 0 ? static_cast<float>(dataSize) / static_cast<float>(byteRate) : 0;
}

} // namespace

std::shared_ptr<const AudioClip> Audio::LoadClip(const Assets& assets, const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto file = assets.Resolve(path, ".wav");
    if (!file) {
        Log::Warning("Sound clip not found: " + path);
        // The miss is cached too, so a path is searched for and warned about once and stays null.
        clips_[path] = nullptr;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file->stem().string();
    clip->file = file->string();
    clip->length = WavLength(clip->file);
    clips_[path] = clip;
    return clip;
}

} // namespace engine
