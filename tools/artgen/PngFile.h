#pragma once
// Writes RGBA8 pixels to a PNG file through SDL_image.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class PngFile {
public:
    /// Saves straight-alpha RGBA8 pixels (row 0 at the top); returns an error message, empty on success.
    static std::string Save(const std::filesystem::path& path, int width, int height,
                            const std::vector<std::uint8_t>& rgba);
};
