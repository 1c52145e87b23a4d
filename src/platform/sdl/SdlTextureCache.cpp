#include "platform/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/TextMeasure.h"

namespace engine {

namespace {
// Frames a texture is kept after it was last drawn.
constexpr long long kFramesKept = 120;
constexpr long long kFramesBetweenSweeps = 60;
constexpr int kDotSize = 32;
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

/// A sprite's pixels stretched to a size (empty when that fails).
std::vector<std::uint32_t> ScaledPixels(const Sprite& sprite, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(sprite.Pixels().data()), sprite.Width(),
                                           sprite.Height(), 32, sprite.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_ABGR8888);
    bool ok = source && scaled;
    if (ok) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_Rect all{0, 0, width, height};
        ok = SDL_SoftStretchLinear(source, nullptr, scaled, &all) == 0 ||
             SDL_BlitScaled(source, nullptr, scaled, &all) == 0;
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(scaled);
    if (!ok) pixels.clear();
    return pixels;
}

/// std::floor to a whole number, without the library call (for values well inside an int).
int Floor(float v) {
    int whole = static_cast<int>(v);
    return static_cast<float>(whole) > v ? whole - 1 : whole;
}
/// std::lround of a value in 0 to 255, without the library call: halves round up.
std::uint32_t RoundByte(float v) {
    auto whole = static_cast<std::uint32_t>(v);
    return whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}

/// `src` (width × height, alpha in the top byte) turned clockwise by `degrees` about its centre
/// after the flips, onto a transparent side × side square; sampled bilinearly, with the colours
/// weighted by their alpha so that transparent pixels do not darken the edges.
void TurnPixels(const std::uint32_t* src, int width, int height, int degrees, SDL_RendererFlip flip,
                std::uint32_t* dst, int side) {
    double radians = degrees * static_cast<double>(kDeg2Rad);
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    float half = side * 0.5f, cx = width * 0.5f, cy = height * 0.5f;
    auto at = [&](int x, int y, float weight, float sum[4]) {
        if (x < 0 || y < 0 || x >= width || y >= height || weight <= 0) return;
        std::uint32_t p = src[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        float a = static_cast<float>(p >> 24) * weight;
        sum[0] += static_cast<float>(p & 0xFF) * a;
        sum[1] += static_cast<float>((p >> 8) & 0xFF) * a;
        sum[2] += static_cast<float>((p >> 16) & 0xFF) * a;
        sum[3] += a;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The screen turns clockwise with y down; undo the turn, then the flips.
            float dx = x + 0.5f - half, dy = y + 0.5f - half;
            float u = c * dx + s * dy + cx, v = -s * dx + c * dy + cy;
            if (flip & SDL_FLIP_HORIZONTAL) u = width - u;
            if (flip & SDL_FLIP_VERTICAL) v = height - v;
            float fx = u - 0.5f, fy = v - 0.5f;
            int x0 = Floor(fx), y0 = Floor(fy);
            float tx = fx - x0, ty = fy - y0;
            float sum[4] = {0, 0, 0, 0};
            at(x0, y0, (1 - tx) * (1 - ty), sum);
            at(x0 + 1, y0, tx * (1 - ty), sum);
            at(x0, y0 + 1, (1 - tx) * ty, sum);
            at(x0 + 1, y0 + 1, tx * ty, sum);
            std::uint32_t out = 0;
            if (sum[3] > 0) {
                auto channel = [&](float v) { return RoundByte(std::clamp(v, 0.0f, 255.0f)); };
                out = channel(sum[0] / sum[3]) | channel(sum[1] / sum[3]) << 8 |
                      channel(sum[2] / sum[3]) << 16 | channel(sum[3]) << 24;
            }
            dst[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = out;
        }
}

bool Opaque(const std::uint32_t* rgba, size_t count) {
    if (count == 0) return false;
    for (size_t i = 0; i < count; ++i)
        if ((rgba[i] >> 24) != 0xFF) return false;
    return true;
}
/// The smallest rectangle holding every pixel that is not fully transparent; empty when none is.
SDL_Rect Painted(const std::uint32_t* rgba, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
constexpr int kLargest = 2048;
// Sizes kept of one sprite: a sprite growing or shrinking frame by frame would otherwise leave a
// copy at every size it passed through. A small one that pulses (a twinkle) keeps every size of
// its pulse within the byte budget, so it is not scaled again at every frame.
constexpr size_t kSizesPerSprite = 4;
constexpr std::size_t kSizesBudget = 512u << 10;
// Turned copies kept at most (a sprite turning all the time goes through every whole degree:
// one of 64 pixels takes 12 MB for all of them).
constexpr std::size_t kTurnedBudget = 16u << 20;
// A sprite turning round comes back to an angle only after a while: its copies wait that long.
constexpr long long kTurnedFramesKept = 1800;
} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* SdlTextureCache::NewTexture(const void* pixels, int pitch, int width, int height) {
    // In the window's own channel order, which the software renderer blends fastest. There a
    // streaming texture hands out its own pixels when locked (for the game's blender to read);
    // elsewhere it would keep a second copy of them.
    int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, kTextureFormat, access, width, height);
    if (!texture) {
        Log::Warning(std::string("Texture not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    return texture;
}

SDL_Texture* SdlTextureCache::FromPixels(const std::uint32_t* rgba, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ABGR8888, rgba, width * 4, kTextureFormat, pixels.data(),
                      width * 4);
    return NewTexture(pixels.data(), width * 4, width, height);
}

SDL_Texture* SdlTextureCache::FromSurface(SDL_Surface* surface) {
    if (surface->format->format != kTextureFormat || SDL_HasColorKey(surface) || SDL_MUSTLOCK(surface))
        return SDL_CreateTextureFromSurface(renderer_, surface);
    return NewTexture(surface->pixels, surface->pitch, surface->w, surface->h);
}

SdlTextureCache::Entry SdlTextureCache::Make(SDL_Texture* texture, int width, int height) {
    Entry entry;
    entry.texture.reset(texture);
    if (!texture) return entry;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.id = ++lastId_;
    entry.width = width;
    entry.height = height;
    entry.painted = {0, 0, width, height};
    bytes_ += static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return entry;
}

SdlTextureCache::Entry SdlTextureCache::MakeFromPixels(const std::uint32_t* rgba, int width, int height) {
    Entry entry = Make(FromPixels(rgba, width, height), width, height);
    if (!entry.texture) return entry;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    entry.opaque = Opaque(rgba, count);
    if (!entry.opaque) entry.painted = Painted(rgba, width, height);
    return entry;
}

SdlTextureCache::Handle SdlTextureCache::Use(Entry& entry) {
    entry.lastUsed = frame_;
    return {entry.texture.get(), entry.id, entry.width, entry.height, entry.opaque, entry.painted};
}

SdlTextureCache::Handle SdlTextureCache::ForSprite(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return {};
    auto it = sprites_.find(sprite.get());
    if (it == sprites_.end()) {
        Entry entry = MakeFromPixels(sprite->Pixels().data(), sprite->Width(), sprite->Height());
        entry.sprite = sprite;
        it = sprites_.emplace(sprite.get(), std::move(entry)).first;
    }
    return Use(it->second);
}

SdlTextureCache::Handle SdlTextureCache::ForSpriteAt(const std::shared_ptr<const Sprite>& sprite, int width,
                                                     int height) {
    if (!sprite || width <= 0 || height <= 0 || width > kLargest || height > kLargest)
        return ForSprite(sprite);
    if (width == sprite->Width() && height == sprite->Height()) return ForSprite(sprite);
    auto key = std::make_tuple(sprite.get(), width, height);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        DropOldestSize(sprite.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        std::vector<std::uint32_t> pixels = ScaledPixels(*sprite, width, height);
        Entry entry = pixels.empty() ? Entry{} : MakeFromPixels(pixels.data(), width, height);
        entry.sprite = sprite;
        it = scaled_.emplace(key, std::move(entry)).first;
    }
    if (!it->second.texture) return ForSprite(sprite);
    return Use(it->second);
}

SdlTextureCache::Handle SdlTextureCache::ForSpriteTurned(const std::shared_ptr<const Sprite>& sprite,
                                                         int width, int height, int degrees,
                                                         SDL_RendererFlip flip) {
    degrees = ((degrees % 360) + 360) % 360;
    if (!sprite || width <= 0 || height <= 0 || width > kLargest || height > kLargest) return {};
    if (degrees == 0 && flip == SDL_FLIP_NONE) return ForSpriteAt(sprite, width, height);
    auto key = std::make_tuple(sprite.get(), width, height, degrees, static_cast<int>(flip));
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        // A square as wide as the diagonal holds the sprite at any angle.
        int side = static_cast<int>(std::ceil(std::hypot(width, height))) + 2;
        std::size_t size = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
        DropOldestTurned(size);
        std::vector<std::uint32_t> upright = ScaledPixels(*sprite, width, height);
        std::vector<std::uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
        if (!upright.empty()) TurnPixels(upright.data(), width, height, degrees, flip, pixels.data(), side);
        Entry entry = upright.empty() ? Entry{} : MakeFromPixels(pixels.data(), side, side);
        entry.sprite = sprite;
        entry.turned = true;
        if (entry.texture) turnedBytes_ += size;
        it = turned_.emplace(key, std::move(entry)).first;
    }
    if (!it->second.texture) return {};
    return Use(it->second);
}

void SdlTextureCache::DropOldestTurned(std::size_t room) {
    while (turnedBytes_ + room > kTurnedBudget) {
        auto oldest = turned_.end();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.lastUsed != frame_ &&
                (oldest == turned_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == turned_.end()) return;
        Forget(oldest->second);
        turned_.erase(oldest);
    }
}

void SdlTextureCache::Forget(const Entry& entry) {
    if (!entry.texture) return;
    std::size_t size = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    bytes_ -= size;
    if (entry.turned) turnedBytes_ -= size;
}

void SdlTextureCache::DropOldestSize(const Sprite* sprite, std::size_t room) {
    auto first = scaled_.lower_bound(std::make_tuple(sprite, 0, 0));
    auto oldest = scaled_.end();
    size_t sizes = 0;
    std::size_t bytes = room;
    for (auto it = first; it != scaled_.end() && std::get<0>(it->first) == sprite; ++it) {
        ++sizes;
        bytes += static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) * 4;
        // One drawn this frame is still to be drawn.
        if (it->second.lastUsed != frame_ &&
            (oldest == scaled_.end() || it->second.lastUsed < oldest->second.lastUsed))
            oldest = it;
    }
    if (sizes < kSizesPerSprite || bytes <= kSizesBudget || oldest == scaled_.end()) return;
    Forget(oldest->second);
    scaled_.erase(oldest);
}

SdlTextureCache::Handle SdlTextureCache::ForText(std::string_view line, int pixelSize) {
    if (line.empty()) return {};
    auto it = texts_.find(TextView{pixelSize, line});
    if (it == texts_.end()) {
        Entry entry;
        if (TTF_Font* font = TextMeasure::Shared().Font(pixelSize)) {
            std::string text(line);
            if (SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry = Make(FromSurface(surface), surface->w, surface->h);
                SDL_FreeSurface(surface);
            }
        }
        it = texts_.emplace(TextKey{pixelSize, std::string(line)}, std::move(entry)).first;
    }
    return Use(it->second);
}

SdlTextureCache::Handle SdlTextureCache::Dot() {
    if (!dot_.texture) {
        std::vector<std::uint32_t> pixels(kDotSize * kDotSize);
        float r = kDotSize * 0.5f;
        for (int y = 0; y < kDotSize; ++y)
            for (int x = 0; x < kDotSize; ++x) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                pixels[static_cast<size_t>(y * kDotSize + x)] =
                    Sprite::Pack(255, 255, 255, static_cast<std::uint8_t>(std::lround(std::sqrt(a) * 255)));
            }
        dot_ = Make(FromPixels(pixels.data(), kDotSize, kDotSize), kDotSize, kDotSize);
    }
    return Use(dot_);
}

template <class Map> void SdlTextureCache::DropUnused(Map& map, long long framesKept) {
    std::erase_if(map, [&](const auto& e) {
        const Entry& entry = e.second;
        // A sprite nobody else holds will not be drawn again.
        bool gone = frame_ - entry.lastUsed > framesKept || (entry.sprite && entry.sprite.use_count() == 1);
        if (gone) Forget(entry);
        return gone;
    });
}

void SdlTextureCache::EndFrame() {
    // Looking through everything kept costs more than what waits a second longer to go.
    if (++frame_ % kFramesBetweenSweeps) return;
    DropUnused(texts_, kFramesKept);
    DropUnused(scaled_, kFramesKept);
    DropUnused(turned_, kTurnedFramesKept);
    DropUnused(sprites_, kFramesKept);
}

void SdlTextureCache::Clear() {
    texts_.clear();
    scaled_.clear();
    turned_.clear();
    turnedBytes_ = 0;
    sprites_.clear();
    dot_ = {};
    bytes_ = 0;
}

} // namespace engine
