#include "platform/sdl/SdlBlender.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

/// One pixel as SDL's blitter works it out: the tint first, then the colour weighted by its
/// alpha, then what shows through (each product divided by 255, rounding down).
std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t tr, std::uint32_t tg,
                         std::uint32_t tb, std::uint32_t ta) {
    std::uint32_t a = (s >> 24) * ta / 255;
    std::uint32_t r = ((s >> 16) & 0xFF) * tr / 255 * a / 255;
    std::uint32_t g = ((s >> 8) & 0xFF) * tg / 255 * a / 255;
    std::uint32_t b = (s & 0xFF) * tb / 255 * a / 255;
    r += (255 - a) * ((d >> 16) & 0xFF) / 255;
    g += (255 - a) * ((d >> 8) & 0xFF) / 255;
    b += (255 - a) * (d & 0xFF) / 255;
    return r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
/// x / 255 rounded down, exact for every product of two bytes, in each 16-bit lane.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

/// Two pixels spread to 16-bit lanes (blue, green, red, alpha each).
__m128i BlendTwo(__m128i s, __m128i d, __m128i tint) {
    s = Div255(_mm_mullo_epi16(s, tint));
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    s = Div255(_mm_mullo_epi16(s, alpha));
    d = Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    // Never past 255: the weighted colour is at most alpha, what shows through at most 255 - alpha.
    return _mm_add_epi16(s, d);
}

/// Four pixels at a time; returns how many of `count` it did.
int BlendRowWide(const std::uint32_t* src, std::uint32_t* dst, int count, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i noAlpha = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        __m128i high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        low = _mm_and_si128(low, noAlpha);
        high = _mm_and_si128(high, noAlpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(low, high));
    }
    return x;
}
#endif

} // namespace

void SdlBlender::BlendTinted(const SdlPixels& src, const SdlPixels& dst, SDL_Point at, SDL_Rect clip,
                             SDL_Color tint) {
    int x0 = std::max({at.x, clip.x, 0}), y0 = std::max({at.y, clip.y, 0});
    int x1 = std::min({at.x + src.width, clip.x + clip.w, dst.width});
    int y1 = std::min({at.y + src.height, clip.y + clip.h, dst.height});
    if (x0 >= x1 || y0 >= y1) return;
#if defined(__SSE2__)
    const __m128i wide = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
#endif
    for (int y = y0; y < y1; ++y) {
        auto* from =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(src.pixels) +
                                                   static_cast<std::ptrdiff_t>(y - at.y) * src.pitch) +
            (x0 - at.x);
        auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * dst.pitch) +
                   x0;
        int count = x1 - x0, done = 0;
#if defined(__SSE2__)
        done = BlendRowWide(from, to, count, wide);
#endif
        for (int x = done; x < count; ++x)
            to[x] = BlendPixel(from[x], to[x], tint.r, tint.g, tint.b, tint.a);
    }
}

SdlBlender::SdlBlender(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlBlender::Target(SdlPixels& target) const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface)) return false;
    target = {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
    return true;
}

bool SdlBlender::Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color tint, SDL_BlendMode blend,
                      const SDL_Rect& clip) {
    // An untinted copy SDL blends another way (with other bytes): that one stays SDL's.
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (!enabled_ || !tinted || blend != SDL_BLENDMODE_BLEND) return false;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    // The software renderer places a copy on whole pixels, each number cut towards zero, and
    // copies it unstretched when that leaves the texture's own size.
    SDL_Point at{static_cast<int>(rect.x), static_cast<int>(rect.y)};
    if (static_cast<int>(rect.w) != width || static_cast<int>(rect.h) != height) return false;
    SdlPixels target;
    if (!Target(target)) return false;
    // What SDL was given before must land first.
    SDL_RenderFlush(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    BlendTinted({static_cast<std::uint32_t*>(pixels), width, height, pitch}, target, at, clip, tint);
    SDL_UnlockTexture(texture);
    ++copies_;
    return true;
}

} // namespace engine
