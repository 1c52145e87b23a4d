#include "platform/sdl/SdlBlender.h"

#include <algorithm>
#include <vector>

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
        // Four clear texels leave the window's pixels (without their padding).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) {
            Store(dst + x, _mm_and_si128(d, noPadding));
            continue;
        }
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
        // Four clear ones change nothing, four opaque ones replace the window's pixels whole.
        int clearMask = _mm_movemask_epi8(clear), opaqueMask = _mm_movemask_epi8(opaque);
        if (clearMask == 0xFFFF) continue;
        if (opaqueMask == 0xFFFF) {
            Store(dst + x, s);
            continue;
        }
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

// Triangles as the software renderer draws them: corners on half pixels, each pixel whose
// centre passes the three edge tests (with a bias for the top-left rule) takes the texel its
// barycentric weights give, divided down to whole texels. Its sums are kept in ints that wrap.

struct HalfPoint {
    std::int32_t x, y;
};
struct Corner {
    HalfPoint at;
    SDL_Point texel;
    SDL_Color color;
};

std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

std::int32_t Cross(HalfPoint a, HalfPoint b, std::int32_t x, std::int32_t y) {
    return Wrap((std::int64_t{b.x} - a.x) * (std::int64_t{y} - a.y) -
                (std::int64_t{b.y} - a.y) * (std::int64_t{x} - a.x));
}

bool TopLeft(HalfPoint a, HalfPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// floor(n / d) for d > 0, and what is left.
void FloorDivide(std::int64_t n, std::int64_t d, std::int64_t& q, std::int64_t& r) {
    q = n / d;
    r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
}

/// A coordinate along a row: floor(numerator / area), stepped exactly from pixel to pixel.
struct Stepper {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    Stepper(std::int64_t start, std::int64_t step, std::int64_t a) : area(a) {
        FloorDivide(start, area, q, r);
        FloorDivide(step, area, dq, dr);
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

/// The texels a triangle reads, as the renderer narrows them (its largest coordinates one less).
void NarrowTexels(Corner (&c)[3]) {
    int minX = std::min({c[0].texel.x, c[1].texel.x, c[2].texel.x});
    int maxX = std::max({c[0].texel.x, c[1].texel.x, c[2].texel.x});
    int minY = std::min({c[0].texel.y, c[1].texel.y, c[2].texel.y});
    int maxY = std::max({c[0].texel.y, c[1].texel.y, c[2].texel.y});
    for (Corner& k : c) {
        if (maxX > minX && k.texel.x == maxX) --k.texel.x;
        if (maxY > minY && k.texel.y == maxY) --k.texel.y;
    }
}

/// `scratch` holds a row's texels (kept from call to call).
void DrawTriangle(const SdlPixels& src, const SdlPixels& dst, const SDL_Rect& clip, Corner (&c)[3],
                  std::vector<std::uint32_t>& scratch) {
    const HalfPoint d0 = c[0].at, d1 = c[1].at, d2 = c[2].at;
    std::int32_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    bool uniform = SameColor(c[0].color, c[1].color) && SameColor(c[1].color, c[2].color);
    std::int32_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    std::int32_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, Wrap(std::int64_t{maxX} - minX) >> 1,
                 Wrap(std::int64_t{maxY} - minY) >> 1};
    const SDL_Rect whole{0, 0, dst.width, dst.height};
    if (!SDL_IntersectRect(&box, &whole, &box) || !SDL_IntersectRect(&box, &clip, &box)) return;
    bool clockwise = area > 0;
    area = area < 0 ? Wrap(-std::int64_t{area}) : area;
    int sign = clockwise ? 1 : -1;
    auto half = [&](std::int64_t v) { return Wrap(sign * Wrap(v * 2)); };
    const std::int32_t d2d1y = half(std::int64_t{d1.y} - d2.y), d0d2y = half(std::int64_t{d2.y} - d0.y),
                       d1d0y = half(std::int64_t{d0.y} - d1.y);
    const std::int32_t d1d2x = half(std::int64_t{d2.x} - d1.x), d2d0x = half(std::int64_t{d0.x} - d2.x),
                       d0d1x = half(std::int64_t{d1.x} - d0.x);
    std::int32_t px = Wrap(std::int64_t{box.x} * 2 + 1), py = Wrap(std::int64_t{box.y} * 2 + 1);
    std::int32_t w0Row = Wrap(sign * std::int64_t{Cross(d1, d2, px, py)});
    std::int32_t w1Row = Wrap(sign * std::int64_t{Cross(d2, d0, px, py)});
    std::int32_t w2Row = Wrap(sign * std::int64_t{Cross(d0, d1, px, py)});
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1,
              bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    const SDL_Point s0 = c[0].texel, s1 = c[1].texel, s2 = c[2].texel;
    const std::int64_t s2AreaX = Wrap(std::int64_t{s2.x} * area), s2AreaY = Wrap(std::int64_t{s2.y} * area);
    const std::int64_t s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
    const std::int64_t stepX = d2d1y * s2s0x + d0d2y * s2s1x, stepY = d2d1y * s2s0y + d0d2y * s2s1y;
    for (int y = 0; y < box.h; ++y) {
        std::int32_t w0 = w0Row, w1 = w1Row, w2 = w2Row;
        auto inside = [&] { return w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0; };
        auto step = [&] {
            w0 = Wrap(std::int64_t{w0} + d2d1y);
            w1 = Wrap(std::int64_t{w1} + d0d2y);
            w2 = Wrap(std::int64_t{w2} + d1d0y);
        };
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.pixels) +
                                                     static_cast<std::ptrdiff_t>(box.y + y) * dst.pitch) +
                    box.x;
        // A row meets the triangle in one run of pixels at most.
        int x = 0;
        for (; x < box.w && !inside(); ++x)
            step();
        const int first = x;
        Stepper u(w0 * s2s0x + w1 * s2s1x + s2AreaX, stepX, area);
        Stepper v(w0 * s2s0y + w1 * s2s1y + s2AreaY, stepY, area);
        auto texel = [&] {
            return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(src.pixels) +
                                                          static_cast<std::ptrdiff_t>(v.q) * src.pitch)[u.q];
        };
        scratch.clear();
        for (; x < box.w && inside(); ++x) {
            if (uniform) {
                scratch.push_back(texel());
            } else {
                auto mix = [&](Uint8 a, Uint8 b, Uint8 k) {
                    return static_cast<Uint8>(
                        (std::int64_t{w0} * a + std::int64_t{w1} * b + std::int64_t{w2} * k) / area);
                };
                SDL_Color tint{mix(c[0].color.r, c[1].color.r, c[2].color.r),
                               mix(c[0].color.g, c[1].color.g, c[2].color.g),
                               mix(c[0].color.b, c[1].color.b, c[2].color.b),
                               mix(c[0].color.a, c[1].color.a, c[2].color.a)};
                row[x] = TintedPixel(texel(), row[x], tint);
            }
            step();
            u.Next();
            v.Next();
        }
        // One colour: the run's texels are blended as a copy's row.
        if (uniform) TintedRow(scratch.data(), row + first, x - first, c[0].color);
        w0Row = Wrap(std::int64_t{w0Row} + d1d2x);
        w1Row = Wrap(std::int64_t{w1Row} + d2d0x);
        w2Row = Wrap(std::int64_t{w2Row} + d0d1x);
    }
}

/// Whether the renderer would take two triangles of the list for a rectangle and copy it as
/// one (with other bytes than a triangle gives).
bool FindsARectangle(const SDL_Vertex* vertices, const int* indices, int count) {
    int prev[3] = {-1, -1, -1};
    auto x = [&](int k) { return vertices[k].position.x; };
    auto y = [&](int k) { return vertices[k].position.y; };
    for (int i = 0; i + 2 < count; i += 3) {
        int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        int shared = 0;
        for (int p : prev)
            shared += p == k0 || p == k1 || p == k2;
        bool rectangle = shared == 2;
        int a = -1, b = -1, c = -1, c2 = -1;
        if (rectangle) {
            if (x(k0) <= x(k1) && y(k0) <= y(k1))
                a = x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2;
            else
                a = x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2;
            if (x(k0) >= x(k1) && y(k0) >= y(k1))
                b = x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2;
            else
                b = x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2;
            c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
            c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
            auto corner = [&](int k) {
                return (x(a) == x(k) && y(b) == y(k)) || (y(a) == y(k) && x(b) == x(k));
            };
            rectangle = corner(c) && corner(c2);
        }
        if (rectangle) {
            SDL_Color first = vertices[a].color;
            rectangle = SameColor(first, vertices[b].color) && SameColor(first, vertices[c].color) &&
                        SameColor(first, vertices[c2].color);
        }
        if (rectangle) return true;
        prev[0] = k0, prev[1] = k1, prev[2] = k2;
    }
    return false;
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

bool SdlBlender::Readable(SDL_Texture* texture, int& width, int& height) {
    Uint32 format = 0;
    int access = 0;
    return SDL_QueryTexture(texture, &format, &access, &width, &height) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING;
}

template <class Drawing>
bool SdlBlender::WithPixels(SDL_Texture* texture, int width, int height, Drawing drawing) {
    SdlPixels target;
    if (!Target(target)) return false;
    // What SDL was given before must land first.
    SDL_RenderFlush(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    drawing(SdlPixels{static_cast<std::uint32_t*>(pixels), width, height, pitch}, target);
    SDL_UnlockTexture(texture);
    ++copies_;
    return true;
}

bool SdlBlender::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount, const SDL_Rect& clip) {
    if (!enabled_ || !texture || !indices || indexCount < 3 || indexCount % 3) return false;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
        return false;
    for (int i = 0; i < vertexCount; ++i) {
        SDL_FPoint uv = vertices[i].tex_coord;
        // SDL refuses these (and draws nothing).
        if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return false;
    }
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    if (FindsARectangle(vertices, indices, indexCount)) return false;
    // The corners as the renderer takes them: cut to whole half pixels and whole texels.
    auto corners = [&](int first, Corner(&triangle)[3]) {
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[indices[first + k]];
            triangle[k] = {{Wrap(std::int64_t{static_cast<int>(v.position.x)} * 2),
                            Wrap(std::int64_t{static_cast<int>(v.position.y)} * 2)},
                           {static_cast<int>(v.tex_coord.x * static_cast<float>(width)),
                            static_cast<int>(v.tex_coord.y * static_cast<float>(height))},
                           v.color};
        }
        NarrowTexels(triangle);
    };
    for (int i = 0; i < indexCount; i += 3) {
        Corner triangle[3];
        corners(i, triangle);
        // A triangle that reads past the texture (all its texels on the far edge) is SDL's.
        for (const Corner& k : triangle)
            if (k.texel.x >= width || k.texel.y >= height) return false;
    }
    return WithPixels(texture, width, height, [&](const SdlPixels& source, const SdlPixels& target) {
        for (int i = 0; i < indexCount; i += 3) {
            Corner triangle[3];
            corners(i, triangle);
            DrawTriangle(source, target, clip, triangle, texels_);
        }
    });
}

bool SdlBlender::MatchesThisSdl() {
    // The arithmetic above is that of SDL 2.26 (later versions round their products otherwise).
    SDL_version linked;
    SDL_GetVersion(&linked);
    return linked.major == 2 && linked.minor == 26;
}

SdlBlender::SdlBlender(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = MatchesThisSdl() && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    int width = 0, height = 0;
    if (!enabled_ || !KindOf(tint, blend, kind) || !Readable(texture, width, height)) return false;
    // The software renderer places a copy on whole pixels, each number cut towards zero, and
    // copies it unstretched when that leaves the texture's own size.
    SDL_Point at{static_cast<int>(rect.x), static_cast<int>(rect.y)};
    if (static_cast<int>(rect.w) != width || static_cast<int>(rect.h) != height) return false;
    return WithPixels(texture, width, height, [&](const SdlPixels& source, const SdlPixels& target) {
        Draw(kind, source, target, at, clip, tint);
    });
}

} // namespace engine
