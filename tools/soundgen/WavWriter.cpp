/*
 * Builds the whole WAV image in memory, then writes it to disk in one call. Header fields and
 * samples pass through the same byte-by-byte helper, so the result does not depend on the host's
 * byte order. Sizes are computed from the sample count up front, so the sample loop must emit
 * exactly two bytes each.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {
namespace {

constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kChannels = 1;
// One step inside full scale: a written clip never touches the rails.
constexpr float kLargestSample = 32766.0f;

void PutLittleEndian(std::vector<char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The array length of 5 admits only four-character literals; the terminating zero is dropped.
void PutTag(std::vector<char>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<char> Encode(const Clip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.Size() * sizeof(std::int16_t));
    const std::uint32_t byteRate = kSampleRate * kChannels * kBitsPerSample / 8;
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // PCM
    PutLittleEndian(bytes, kChannels, 2);
    PutLittleEndian(bytes, kSampleRate, 4);
    PutLittleEndian(bytes, byteRate, 4);
    PutLittleEndian(bytes, kChannels * kBitsPerSample / 8, 2);
    PutLittleEndian(bytes, kBitsPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float s : clip.Samples()) {
        // Full scale 1.0 gives 32767, which clamps to 32766; louder input is clipped, not wrapped.
        const float scaled = std::clamp(std::round(s * 32767.0f), -kLargestSample, kLargestSample);
        PutLittleEndian(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)), 2);
    }
    return bytes;
}

} // namespace

void WavWriter::Write(const std::filesystem::path& path, const Clip& clip) {
    const std::vector<char> bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches a late write failure, as
    // well as a failed open.
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

} // namespace soundgen
