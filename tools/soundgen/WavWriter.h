#pragma once
// 16-bit PCM mono WAV at kSampleRate, little-endian RIFF.

#include "Clip.h"

#include <filesystem>

namespace soundgen {

class WavWriter {
public:
    /// Writes the clip; throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& path, const Clip& clip);
};

} // namespace soundgen
