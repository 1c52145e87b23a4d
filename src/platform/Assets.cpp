/*
 * Turns asset names into files under the roots and loads them as text, bytes or sprites. Entries
 * placed in memory are looked up before any file. Text and bytes are read from disk on each call,
 * while sprites stay in sprites_, failed loads included. For a plain PNG, LoadSprite reads just
 * the header and leaves Decode to run later; the scale comes from a manifest that PixelsPerUnit
 * keeps per folder.
 */
#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "platform/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// share/bubblecub of the tree the executable is installed in; empty when it runs from a build.
const fs::path& InstalledData() {
    // Worked out once, on the first call, and kept for the rest of the run.
    static const fs::path data = [] {
        char* base = SDL_GetBasePath();
        // Without a base path the result is empty, which selects the build's folders.
        if (!base) return fs::path();
        fs::path folder = fs::path(base) / BUBBLECUB_INSTALLED_DATA;
        SDL_free(base);
        std::error_code ec;
        // One known asset file serves as the mark of an installed tree; the folder existing is not
        // enough.
        return fs::is_regular_file(folder / "assets" / "LevelEditorBase.json", ec) ? folder.lexically_normal()
                                                                                   : fs::path();
    }();
    return data;
}

} // namespace

Assets::Assets(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::vector<fs::path> Assets::DefaultRoots() {
    if (!InstalledData().empty()) return {InstalledData() / "assets", GeneratedRoot()};
    return {BUBBLECUB_ASSETS_DIR, BUBBLECUB_GENERATED_DIR};
}

fs::path Assets::GeneratedRoot() {
    return InstalledData().empty() ? fs::path(BUBBLECUB_GENERATED_DIR) : InstalledData() / "generated";
}

std::optional<fs::path> Assets::Resolve(const std::string& path, const std::string& extension) const {
    fs::path relative(path);
    // Any other extension counts as part of the name: with ".txt", "Levels/7" becomes
    // "Levels/7.txt" and "a.xml" becomes "a.xml.txt", while "a.txt" stays as it is.
    if (!relative.has_extension() || relative.extension() != extension) relative += extension;
    // Asset names never climb out of their root.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) return std::nullopt;
    for (const auto& root : roots_) {
        fs::path candidate = root / relative;
        // The error_code overload does not throw on a file system error; that root then counts as
        // not having the file.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(const std::string& path) const {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    auto file = Resolve(path, ".txt");
    // Tried after ".txt" has failed in every root, so a ".txt" in a later root wins over an ".xml"
    // in an earlier one.
    if (!file) file = Resolve(path, ".xml");
    if (!file) {
        Log::Warning("Text asset not found: " + path);
        return std::nullopt;
    }
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::vector<std::uint8_t>> Assets::LoadBytes(const std::string& path) const {
    if (auto it = bytes_.find(path); it != bytes_.end()) return it->second;
    auto file = Resolve(path, ".bytes");
    if (!file) {
        Log::Warning("Byte asset not found: " + path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<const Sprite> Assets::LoadSprite(const std::string& path) const {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto file = Resolve(path, ".png");
    if (!file) {
        Log::Warning("Sprite not found: " + path);
        // The miss is cached too, so the warning comes once per name and a file added later is not
        // noticed; AddSprite can still replace the entry.
        sprites_[path] = nullptr;
        return nullptr;
    }
    const std::string name = fs::path(path).filename().string();
    std::shared_ptr<const Sprite> sprite;
    // The decoding function holds its own copies of the file and path because it runs after this
    // call has returned. Decode is static, so the sprite does not depend on this Assets object
    // staying alive.
    if (auto size = PngSize(*file)) {
        sprite = std::make_shared<const Sprite>(
            name, size->first, size->second, [file = *file, path] { return Decode(file, path).pixels; },
            PixelsPerUnit(*file));
    } else if (Decoded decoded = Decode(*file, path); !decoded.pixels.empty()) {
        // Not a plain PNG header: whatever the image loader makes of it, decoded now.
        sprite = std::make_shared<const Sprite>(name, decoded.width, decoded.height,
                                                std::move(decoded.pixels), PixelsPerUnit(*file));
    }
    // May store null when the image could not be decoded, so it is not tried again.
    sprites_[path] = sprite;
    return sprite;
}

std::optional<std::pair<int, int>> Assets::PngSize(const fs::path& file) {
    // Signature, then the IHDR chunk: length, type, width and height (big-endian).
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 bytes of signature, 4 of chunk length, 4 of type, then 4 each for width and height; a
    // shorter file fails the read below.
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    auto word = [&](int at) {
        // Widened before shifting, so a high first byte cannot overflow a signed int. Bytes 0, 0,
        // 1, 2 give 258.
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    // 16384 pixels a side. Zero or larger sizes return nothing, and LoadSprite then decodes the
    // file at once instead.
    constexpr std::uint32_t kLargest = 1 << 14;
    std::uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

Assets::Decoded Assets::Decode(const fs::path& file, const std::string& path) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Warning("Sprite unreadable: " + path + ": " + IMG_GetError());
        return {};
    }
    // One fixed 32-bit layout whatever the file held, with red in the lowest byte of each pixel
    // value and alpha in the highest.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the check, so the failure path does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("Sprite unreadable: " + path + ": " + SDL_GetError());
        return {};
    }
    Decoded decoded{rgba->w, rgba->h, std::vector<std::uint32_t>(static_cast<size_t>(rgba->w) * rgba->h)};
    // Copied row by row because pitch, the bytes from one row to the next, may be more than four
    // times the width; the result has no such padding.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
        std::copy(row, row + rgba->w, decoded.pixels.begin() + static_cast<long>(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return decoded;
}

// The folder's manifest is read on the first request and its entries kept, even when it is absent
// or unreadable, so later sprites there neither read it nor warn again.
float Assets::PixelsPerUnit(const fs::path& file) const {
    constexpr float kDefault = 100.0f;
    fs::path folder = file.parent_path();
    auto it = manifests_.find(folder);
    if (it == manifests_.end()) {
        std::map<std::string, float> entries;
        fs::path manifest = folder / "sprites.json";
        std::error_code ec;
        if (fs::is_regular_file(manifest, ec)) {
            std::ifstream in(manifest, std::ios::binary);
            // With exceptions turned off, bad JSON comes back as a discarded value.
            auto json = nlohmann::json::parse(in, nullptr, false);
            if (json.is_discarded() || !json.is_object() || !json.contains("sprites") ||
                !json["sprites"].is_object())
                Log::Warning("Sprite manifest unreadable: " + manifest.string());
            else
                for (const auto& [name, entry] : json["sprites"].items())
                    if (entry.is_object() && entry.contains("pixelsPerUnit") &&
                        entry["pixelsPerUnit"].is_number() && entry["pixelsPerUnit"].get<float>() > 0)
                        entries[name] = entry["pixelsPerUnit"].get<float>();
        }
        it = manifests_.emplace(folder, std::move(entries)).first;
    }
    // Manifest names carry no extension: "ball_red.png" is looked up as "ball_red". Unlisted
    // names, and entries whose value is not a positive number, get 100.
    auto entry = it->second.find(file.stem().string());
    return entry == it->second.end() ? kDefault : entry->second;
}

void Assets::AddSprite(const std::string& path, std::shared_ptr<const Sprite> sprite) {
    // Replaces what is cached, a remembered miss included; pointers handed out earlier keep the
    // old sprite.
    sprites_[path] = std::move(sprite);
}
void Assets::AddText(const std::string& path, std::string text) {
    texts_[path] = std::move(text);
}
void Assets::AddBytes(const std::string& path, std::vector<std::uint8_t> bytes) {
    bytes_[path] = std::move(bytes);
}

} // namespace engine
