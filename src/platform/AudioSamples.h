#pragma once
// A clip's samples decoded once into floats at the mixer's rate, mono or stereo as recorded.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioSamples {
    int channels = 1;
    int sampleRate = 0;
    /// Interleaved frames, each sample in -1..1.
    std::vector<float> data;

    size_t Frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }

    /// Decodes a WAV file and converts it to `sampleRate`; nullptr (logged) when it cannot be read.
    static std::shared_ptr<const AudioSamples> LoadWav(const std::string& file, int sampleRate);
};

} // namespace engine
