#pragma once
// Copies drawn onto the software renderer's window pixels by loops of our own. SDL's software
// blitter gives a tinted or faded copy (colour or alpha modulation with blending) a general loop
// that tests its flags at every pixel, and its plain alpha and opaque copies loops of a pixel at a
// time; these give the very same bytes (the same integer arithmetic) four pixels at a time. Only
// what they match exactly comes here: an upright copy at the texture's own size, from an ARGB8888
// streaming texture (whose pixels the software renderer hands out when it is locked), onto
// XRGB8888 window pixels. Everything else is left to SDL.

#include <SDL.h>

#include <cstdint>
#include <vector>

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
    enum class Kind {
        /// Colour or alpha modulation, blended.
        Tinted,
        /// Blended by the texture's alpha alone.
        Plain,
        /// Copied without blending.
        Opaque,
    };
    /// Draws `src` (ARGB) onto `dst` (XRGB) with its top-left corner at `at`, changing only the
    /// pixels inside `clip`, byte for byte (the padding byte too) as SDL's software blitter does.
    static void Draw(Kind kind, const SdlPixels& src, const SdlPixels& dst, SDL_Point at,
                     const SDL_Rect& clip, SDL_Color tint);
    /// Which of the kinds SDL draws such a copy as; false when none of them (or not on this
    /// processor, where SDL has other loops).
    static bool KindOf(SDL_Color tint, SDL_BlendMode blend, Kind& kind);

    /// Whether the SDL the game runs with draws with the arithmetic these loops copy (otherwise
    /// the blender leaves everything to SDL).
    static bool MatchesThisSdl();

    explicit SdlBlender(SDL_Renderer* renderer);
    /// Draws a copy of the whole texture into `rect` (output pixels), clipped to `clip`, when this
    /// gives the bytes SDL would; false (nothing drawn) when SDL must draw it.
    bool Copy(SDL_Texture* texture, const SDL_FRect& rect, SDL_Color tint, SDL_BlendMode blend,
              const SDL_Rect& clip);
    /// Draws a textured triangle list (indexed) as SDL's software renderer would, when this
    /// gives its bytes; false (nothing drawn) when SDL must draw it.
    bool Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount, const SDL_Rect& clip);
    /// Off: every copy is left to SDL (to compare against).
    void Enable(bool on) { enabled_ = on; }
    /// Copies and triangle lists drawn here so far.
    long copies() const { return copies_; }

private:
    /// The window pixels the renderer draws into; false when it draws elsewhere or in a format
    /// this does not blend.
    bool Target(SdlPixels& target) const;
    /// The texture's size, when its pixels can be read here.
    static bool Readable(SDL_Texture* texture, int& width, int& height);
    /// Hands the texture's pixels and the window's to `drawing` (after what SDL was given before
    /// has landed); false, with nothing drawn, when either is out of reach.
    template <class Drawing> bool WithPixels(SDL_Texture* texture, int width, int height, Drawing drawing);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool enabled_ = true;
    long copies_ = 0;
    /// A triangle row's texels, kept from frame to frame.
    std::vector<std::uint32_t> texels_;
};

} // namespace engine
