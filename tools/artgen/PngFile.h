#pragma once
// Writes RGBA8 pixels to a PNG file, laid out to decode fast: opaque pictures without their
// alpha channel, every row filtered by its left neighbour (cheap to undo, and small for
// painted art).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PngFile {
public:
    /// Saves straight-alpha RGBA8 pixels (row 0 at the top); returns an error message, empty on success.
    static std::string Save(const std::filesystem::path& path, int width, int height,
                            const std::vector<std::uint8_t>& rgba);
    /// The file's bytes for those pixels; empty when they cannot be compressed.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};
