#include "platform/sdl/SdlBlender.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kNoPadding = 0x00FFFFFF;

/// One tinted pixel as SDL's blitter works it out: the tint first, then the colour weighted by
/// its alpha, then what shows through (each product divided by 255, rounding down).
std::uint32_t TintedPixel(std::uint32_t s, std::uint32_t d, SDL_Color t) {
    std::uint32_t a = (s >> 24) * t.a / 255;
    std::uint32_t r = ((s >> 16) & 0xFF) * t.r / 255 * a / 255;
    std::uint32_t g = ((s >> 8) & 0xFF) * t.g / 255 * a / 255;
    std::uint32_t b = (s & 0xFF) * t.b / 255 * a / 255;
    r += (255 - a) * ((d >> 16) & 0xFF) / 255;
    g += (255 - a) * ((d >> 8) & 0xFF) / 255;
    b += (255 - a) * (d & 0xFF) / 255;
    return r << 16 | g << 8 | b;
}

/// One untinted pixel as SDL's alpha blitter for x86 works it out: transparent ones leave the
/// window's pixel, opaque ones replace it whole; the others mix each byte, the padding too, with
/// products divided by 256.
std::uint32_t PlainPixel(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t weight = shift == 24 ? 255 : a;
        out |= ((((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
/// x / 255 rounded down, exact for every product of two bytes, in each 16-bit lane.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

/// Each pixel's alpha in all four of its 16-bit lanes (two pixels).
__m128i SpreadAlpha(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
}

/// Two tinted pixels spread to 16-bit lanes (blue, green, red, alpha each).
__m128i TintedTwo(__m128i s, __m128i d, __m128i tint) {
    s = Div255(_mm_mullo_epi16(s, tint));
    __m128i alpha = SpreadAlpha(s);
    s = Div255(_mm_mullo_epi16(s, alpha));
    d = Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
    // Never past 255: the weighted colour is at most alpha, what shows through at most 255 - alpha.
    return _mm_add_epi16(s, d);
}

/// Two untinted pixels mixed as PlainPixel's middle case.
__m128i PlainTwo(__m128i s, __m128i d) {
    __m128i alpha = SpreadAlpha(s);
    __m128i weight = _mm_or_si128(alpha, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0));
    __m128i through = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, through), 8));
}

__m128i Load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

// Rows of each kind, four pixels at a time where the processor allows, the rest one by one.

void TintedRow(const std::uint32_t* src, std::uint32_t* dst, int count, SDL_Color tint) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i noPadding = _mm_set1_epi32(static_cast<int>(kNoPadding));
    for (; x + 4 <= count; x += 4) {
        __m128i s = Load(src + x), d = Load(dst + x);
        __m128i low = TintedTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wide);
        __m128i high = TintedTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wide);
        Store(dst + x, _mm_and_si128(_mm_packus_epi16(low, high), noPadding));
    }
#endif
    for (; x < count; ++x)
        dst[x] = TintedPixel(src[x], dst[x], tint);
}

void PlainRow(const std::uint32_t* src, std::uint32_t* dst, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        __m128i s = Load(src + x), d = Load(dst + x);
        __m128i alpha = _mm_srli_epi32(s, 24);
        __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        __m128i mixed = _mm_packus_epi16(PlainTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                         PlainTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        __m128i out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
        Store(dst + x, _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out)));
    }
#endif
    for (; x < count; ++x)
        dst[x] = PlainPixel(src[x], dst[x]);
}

void OpaqueRow(const std::uint32_t* src, std::uint32_t* dst, int count) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i noPadding = _mm_set1_epi32(static_cast<int>(kNoPadding));
    for (; x + 4 <= count; x += 4)
        Store(dst + x, _mm_and_si128(Load(src + x), noPadding));
#endif
    for (; x < count; ++x)
        dst[x] = src[x] & kNoPadding;
}

/// Calls `row(from, to, count)` for each row of `src` placed at `at` on `dst`, inside `clip`.
template <class Row>
void EachRow(const SdlPixels& src, const SdlPixels& dst, SDL_Point at, const SDL_Rect& clip, Row row) {
    int x0 = std::max({at.x, clip.x, 0}), y0 = std::max({at.y, clip.y, 0});
    int x1 = std::min({at.x + src.width, clip.x + clip.w, dst.width});
    int y1 = std::min({at.y + src.height, clip.y + clip.h, dst.height});
    for (int y = y0; x0 < x1 && y < y1; ++y) {
        auto* from =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(src.pixels) +
                                                   static_cast<std::ptrdiff_t>(y - at.y) * src.pitch) +
            (x0 - at.x);
        auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * dst.pitch) +
                   x0;
        row(from, to, x1 - x0);
    }
}

bool Untinted(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

} // namespace

void SdlBlender::Draw(Kind kind, const SdlPixels& src, const SdlPixels& dst, SDL_Point at,
                      const SDL_Rect& clip, SDL_Color tint) {
    switch (kind) {
    case Kind::Tinted:
        EachRow(src, dst, at, clip,
                [&](const std::uint32_t* s, std::uint32_t* d, int n) { TintedRow(s, d, n, tint); });
        break;
    case Kind::Plain:
        EachRow(src, dst, at, clip, PlainRow);
        break;
    case Kind::Opaque:
        EachRow(src, dst, at, clip, OpaqueRow);
        break;
    }
}

bool SdlBlender::KindOf(SDL_Color tint, SDL_BlendMode blend, Kind& kind) {
    if (blend == SDL_BLENDMODE_BLEND && !Untinted(tint)) {
        kind = Kind::Tinted;
        return true;
    }
    // The untinted ones SDL copies with loops of its own for each processor: these match x86's.
#if defined(__x86_64__)
    if (Untinted(tint) && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE)) {
        kind = blend == SDL_BLENDMODE_BLEND ? Kind::Plain : Kind::Opaque;
        return true;
    }
#endif
    return false;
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
    Kind kind{};
    if (!enabled_ || !KindOf(tint, blend, kind)) return false;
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
    Draw(kind, {static_cast<std::uint32_t*>(pixels), width, height, pitch}, target, at, clip, tint);
    SDL_UnlockTexture(texture);
    ++copies_;
    return true;
}

} // namespace engine
