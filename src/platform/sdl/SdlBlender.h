#pragma once
// Tinted and faded copies drawn onto the software renderer's window pixels by a loop of our own.
// SDL's software blitter gives a copy with colour or alpha modulation and blending a general
// loop that tests its flags at every pixel; this one gives the very same bytes (the same integer
// arithmetic) four pixels at a time. It takes only what it can match exactly: an upright copy at
// the texture's own size, from an ARGB8888 streaming texture (whose pixels the software renderer
// hands out when it is locked), onto XRGB8888 window pixels. Everything else is left to SDL.

#include <SDL.h>

#include <cstdint>

namespace engine {

/// 32-bit pixels, `pitch` bytes from one row to the next.
struct SdlPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class SdlBlender {
public:
    /// Blends `src` (ARGB), tinted by `tint`, onto `dst` (XRGB) with its top-left corner at
    /// `at`, changing only the pixels inside `clip`, byte for byte as SDL's software blitter does
    /// (its padding byte comes out zero).
    static void BlendTinted(const SdlPixels& src, const SdlPixels& dst, SDL_Point at, SDL_Rect clip,
                            SDL_Color tint);

    explicit SdlBlender(SDL_Renderer* renderer);
    /// Draws a copy of the whole texture into `rect` (output pixels), clipped to `clip`, when this
    /// gives the bytes SDL would; false (nothing drawn) when SDL must draw it.
    bool Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color tint, SDL_BlendMode blend,
              const SDL_Rect& clip);
    /// Off: every copy is left to SDL (to compare against).
    void Enable(bool on) { enabled_ = on; }
    /// Copies drawn here so far.
    long copies() const { return copies_; }

private:
    /// The window pixels the renderer draws into; false when it draws elsewhere or in a format
    /// this does not blend.
    bool Target(SdlPixels& target) const;

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool enabled_ = true;
    long copies_ = 0;
};

} // namespace engine
