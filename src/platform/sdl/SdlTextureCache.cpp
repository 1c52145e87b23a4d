#include "platform/sdl/SdlTextureCache.h"

#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/TextMeasure.h"

namespace engine {

namespace {
constexpr long long kTextFramesKept = 120;
constexpr int kDotSize = 32;
} // namespace

SDL_Texture* SdlTextureCache::FromPixels(const std::uint32_t* rgba, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Warning(std::string("Texture not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SdlTextureCache::ForSprite(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return nullptr;
    auto it = sprites_.find(sprite.get());
    if (it != sprites_.end()) return it->second.texture.get();
    SDL_Texture* texture = FromPixels(sprite->Pixels().data(), sprite->Width(), sprite->Height());
    sprites_[sprite.get()] = SpriteEntry{sprite, TexturePtr(texture)};
    return texture;
}

SDL_Texture* SdlTextureCache::ForSpriteAt(const std::shared_ptr<const Sprite>& sprite, int width,
                                          int height) {
    constexpr int kLargest = 2048;
    if (!sprite || width <= 0 || height <= 0 || width > kLargest || height > kLargest)
        return ForSprite(sprite);
    if (width == sprite->Width() && height == sprite->Height()) return ForSprite(sprite);
    auto key = std::make_tuple(sprite.get(), width, height);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        ForSprite(sprite); // keeps the sprite alive in the cache while its scaled copies exist
        TextEntry entry;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(sprite->Pixels().data()), sprite->Width(), sprite->Height(), 32,
            sprite->Width() * 4, SDL_PIXELFORMAT_ABGR8888);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        if (source && scaled) {
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_Rect all{0, 0, width, height};
            if (SDL_SoftStretchLinear(source, nullptr, scaled, &all) != 0)
                SDL_BlitScaled(source, nullptr, scaled, &all);
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, scaled));
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(source);
        SDL_FreeSurface(scaled);
        it = scaled_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? it->second.texture.get() : ForSprite(sprite);
}

SdlTextureCache::Text SdlTextureCache::ForText(const std::string& line, int pixelSize) {
    if (line.empty()) return {};
    std::string key = std::to_string(pixelSize) + '\x1f' + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry entry;
        if (TTF_Font* font = TextMeasure::Shared().Font(pixelSize)) {
            if (SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

SDL_Texture* SdlTextureCache::Dot() {
    if (dot_) return dot_.get();
    std::vector<std::uint32_t> pixels(kDotSize * kDotSize);
    float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            pixels[static_cast<size_t>(y * kDotSize + x)] =
                Sprite::Pack(255, 255, 255, static_cast<std::uint8_t>(std::lround(std::sqrt(a) * 255)));
        }
    dot_.reset(FromPixels(pixels.data(), kDotSize, kDotSize));
    return dot_.get();
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    std::erase_if(texts_, [&](const auto& e) { return frame_ - e.second.lastUsed > kTextFramesKept; });
    std::erase_if(scaled_, [&](const auto& e) { return frame_ - e.second.lastUsed > kTextFramesKept; });
    // A sprite only the cache still holds will not be drawn again.
    std::erase_if(sprites_, [](const auto& e) { return e.second.sprite.use_count() == 1; });
}

} // namespace engine
