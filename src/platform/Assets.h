#pragma once
// Asset loader: text, bytes and sprites by path under a list of asset roots
// ("Levels/7" -> Levels/7.txt, "gameTexts" -> gameTexts.bytes, "Sprites/ball_red" -> Sprites/ball_red.png).
// Templates are registered factories (see Templates.h). A missing asset logs a warning and
// returns an empty value; it never throws.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Sprite.h"

namespace engine {

class Assets {
public:
    /// Roots are searched in order; the first that holds the file wins.
    explicit Assets(std::vector<std::filesystem::path> roots = DefaultRoots());

    /// Source assets, then generated content: the installed ones when the executable sits in an
    /// installed tree (bin/ beside share/bubblecub/), else the build's.
    static std::vector<std::filesystem::path> DefaultRoots();
    /// The generated content (art, sound, language pack) of DefaultRoots.
    static std::filesystem::path GeneratedRoot();

    /// Text asset "path" read from path + ".txt" (or the exact name when it has an extension).
    std::optional<std::string> LoadText(const std::string& path) const;
    /// Byte asset "path" read from path + ".bytes" (or the exact name when it has an extension).
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path) const;
    /// Sprite "path" read from path + ".png"; cached, pixels kept on the CPU. Empty when missing
    /// or not an image. Its size is read from the file's header; its pixels are decoded when first
    /// drawn or read (a file broken past its header is logged then and draws as nothing). Its
    /// pixels per unit come from sprites.json beside the file when listed there, else 100.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path) const;
    /// Full file path of an asset with the given extension, if it exists under some root.
    std::optional<std::filesystem::path> Resolve(const std::string& path, const std::string& extension) const;

    /// Places a sprite in the cache under a name (tests and generated content).
    void AddSprite(const std::string& path, std::shared_ptr<const Sprite> sprite);
    /// Places a text asset in memory; it wins over files (tests).
    void AddText(const std::string& path, std::string text);
    /// Places a byte asset in memory; it wins over files (tests).
    void AddBytes(const std::string& path, std::vector<std::uint8_t> bytes);

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

private:
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
    mutable std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
    /// Pixels per unit by sprite name, per folder that holds a sprites.json manifest.
    mutable std::map<std::filesystem::path, std::map<std::string, float>> manifests_;

    struct Decoded {
        int width = 0;
        int height = 0;
        /// Empty when the file could not be decoded (logged).
        std::vector<std::uint32_t> pixels;
    };

    float PixelsPerUnit(const std::filesystem::path& file) const;
    /// Width and height from a PNG file's header; none when it has no plain PNG header.
    static std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);
    static Decoded Decode(const std::filesystem::path& file, const std::string& path);
};

} // namespace engine
