#pragma once
// Renders the catalogue in parallel and writes the PNGs and sprites.json into one folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SpriteCatalog.h"

class ArtGenerator {
public:
    struct Image {
        std::string name;
        int width = 0;
        int height = 0;
        float pixelsPerUnit = 0.0f;
        std::vector<std::uint8_t> rgba;
    };

    /// Paints every recipe with up to `threads` workers; order follows the catalogue.
    static std::vector<Image> Render(const SpriteCatalog& catalog, unsigned threads);
    /// Writes <name>.png for every image and sprites.json; returns error messages (empty when all went well).
    static std::vector<std::string> Write(const std::vector<Image>& images,
                                          const std::filesystem::path& folder, unsigned threads);
    /// Writes a grid of all images scaled into cells, for looking the set over.
    static std::string WriteContactSheet(const std::vector<Image>& images, const std::filesystem::path& file);
};
