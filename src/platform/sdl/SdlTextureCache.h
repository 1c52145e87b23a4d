#pragma once
// GPU textures for the window: one per sprite (kept while the sprite lives), one per text line
// and pixel size (dropped when it has not been drawn for a while), and a soft round dot for
// particles without a picture.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Sprite.h"

namespace engine {

class SdlTextureCache {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Texture of a sprite; nullptr when it cannot be made.
    SDL_Texture* ForSprite(const std::shared_ptr<const Sprite>& sprite);
    /// Texture of a sprite already scaled to a pixel size, so a software renderer copies it
    /// without stretching; the unscaled texture when the size is out of reason.
    SDL_Texture* ForSpriteAt(const std::shared_ptr<const Sprite>& sprite, int width, int height);
    /// White text line at a pixel size (tint it with the colour modulation); empty texture for
    /// an empty line.
    Text ForText(const std::string& line, int pixelSize);
    /// A white disc with soft edges.
    SDL_Texture* Dot();
    /// Drops what has not been used lately.
    void EndFrame();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SpriteEntry {
        std::shared_ptr<const Sprite> sprite;
        TexturePtr texture;
    };
    struct TextEntry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };

    SDL_Texture* FromPixels(const std::uint32_t* rgba, int width, int height);

    SDL_Renderer* renderer_;
    std::map<const Sprite*, SpriteEntry> sprites_;
    std::map<std::string, TextEntry> texts_;
    std::map<std::tuple<const Sprite*, int, int>, TextEntry> scaled_;
    TexturePtr dot_;
    long long frame_ = 0;
};

} // namespace engine
