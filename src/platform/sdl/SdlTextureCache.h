#pragma once
// Textures for the window: one per sprite (kept while the sprite lives), a copy of a sprite at
// the pixel size it is drawn at (for the software renderer, which copies such a texture without
// stretching it), one per text line and pixel size, and a soft round dot for particles without a
// picture. What has not been drawn for a while is dropped. Every texture made gets an id that
// no later texture reuses, so two frames can tell whether they drew the same texture.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/Sprite.h"

namespace engine {

class SdlTextureCache {
public:
    struct Handle {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
        int width = 0;
        int height = 0;
        /// Every pixel fully opaque.
        bool opaque = false;
        /// The texture's pixels that are not fully transparent (all of it when unknown); a copy
        /// changes no pixel outside them.
        SDL_Rect painted{};

        /// `painted` in fractions of the texture's size.
        SDL_FRect PaintedPart() const {
            if (width <= 0 || height <= 0) return {0, 0, 1, 1};
            float w = static_cast<float>(width), h = static_cast<float>(height);
            return {static_cast<float>(painted.x) / w, static_cast<float>(painted.y) / h,
                    static_cast<float>(painted.w) / w, static_cast<float>(painted.h) / h};
        }
    };

    explicit SdlTextureCache(SDL_Renderer* renderer);

    /// Texture of a sprite at its own size; empty when it cannot be made.
    Handle ForSprite(const std::shared_ptr<const Sprite>& sprite);
    /// Texture of a sprite already scaled to a pixel size; the sprite's own texture when the
    /// size is its own or out of reason.
    Handle ForSpriteAt(const std::shared_ptr<const Sprite>& sprite, int width, int height);
    /// Texture of a sprite scaled to a pixel size, flipped, then turned clockwise by a whole
    /// number of degrees, on a transparent square that holds it whole (as wide as its diagonal,
    /// plus a pixel each side); for the software renderer, which would otherwise turn the
    /// sprite anew at every frame it draws it.
    Handle ForSpriteTurned(const std::shared_ptr<const Sprite>& sprite, int width, int height, int degrees,
                           SDL_RendererFlip flip);
    /// White text line at a pixel size (tint it with the colour modulation); empty for an
    /// empty line.
    Handle ForText(std::string_view line, int pixelSize);
    /// A white disc with soft edges.
    Handle Dot();
    /// Ends a drawn frame: drops what has not been used lately.
    void EndFrame();
    /// Forgets every texture (the renderer lost them).
    void Clear();
    /// Bytes of pixels held in textures (each texel counted as four bytes).
    std::size_t bytes() const { return bytes_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct Entry {
        /// Keeps the sprite a texture was made from alive, so its address stays its key.
        std::shared_ptr<const Sprite> sprite;
        TexturePtr texture;
        std::uint64_t id = 0;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
        bool opaque = false;
        bool turned = false;
        SDL_Rect painted{};
    };
    struct TextKey {
        int pixelSize;
        std::string line;
    };
    struct TextLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            // Compared as views: a key and a looked-up view need not hold the same string type.
            if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
            return std::string_view(a.line) < std::string_view(b.line);
        }
    };
    struct TextView {
        int pixelSize;
        std::string_view line;
    };

    Entry Make(SDL_Texture* texture, int width, int height);
    /// Make, for a texture of these pixels, which also tells whether it is opaque and where it
    /// is painted.
    Entry MakeFromPixels(const std::uint32_t* rgba, int width, int height);
    Handle Use(Entry& entry);
    /// A texture of these pixels (in the texture format, `pitch` bytes a row).
    SDL_Texture* NewTexture(const void* pixels, int pitch, int width, int height);
    SDL_Texture* FromPixels(const std::uint32_t* rgba, int width, int height);
    SDL_Texture* FromSurface(SDL_Surface* surface);
    template <class Map> void DropUnused(Map& map, long long framesKept);
    /// Makes room for one more size of a sprite, of `room` bytes.
    void DropOldestSize(const Sprite* sprite, std::size_t room);
    /// Keeps the turned copies within their budget, dropping the least recently drawn.
    void DropOldestTurned(std::size_t room);
    /// Takes an entry's pixels off the count before it goes.
    void Forget(const Entry& entry);

    SDL_Renderer* renderer_;
    bool software_ = false;
    // Looked up for most things drawn, every frame.
    std::unordered_map<const Sprite*, Entry> sprites_;
    std::map<std::tuple<const Sprite*, int, int>, Entry> scaled_;
    std::map<std::tuple<const Sprite*, int, int, int, int>, Entry> turned_;
    std::size_t turnedBytes_ = 0;

    std::map<TextKey, Entry, TextLess> texts_;
    Entry dot_;
    long long frame_ = 0;
    std::uint64_t lastId_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace engine
