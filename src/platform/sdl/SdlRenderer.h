#pragma once
// Draws one frame of a world into an SDL renderer: the camera's background, sprites, lines and
// particles in drawing order through the main camera, the canvases on top, then the GUI boxes.
// Drawing happens in logical screen pixels mapped into the letterboxed viewport.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlTextureCache.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class UiImage;
class UiText;
class World;
struct UiDrawItem;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    /// Draws the whole frame (no present).
    void Draw(World& world);
    /// The letterbox of the last frame drawn.
    const SdlLetterbox& letterbox() const { return box_; }

private:
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawLine(const LineRenderer& line, const Camera& camera);
    void DrawParticles(const ParticleSystem& particles, const Camera& camera);
    void DrawUi(World& world);
    void DrawImage(const UiImage& image, const UiDrawItem& item);
    void DrawText(const UiText& text, const UiDrawItem& item);
    /// Draws a text line glyph by glyph with its own colour at each glyph corner.
    void DrawGlyphs(const std::string& line, const std::vector<Color>& colors,
                    const SdlTextureCache::Text& texture, int pixelSize, Vector2 topLeft);
    void DrawGui(World& world);
    void DrawTextureQuad(SDL_Texture* texture, Vector2 center, Vector2 size, float degrees, Color color,
                         SDL_RendererFlip flip);
    void SetClip(const UiDrawItem& item);
    /// World point to output pixels through the camera.
    Vector2 Project(const Camera& camera, Vector3 world) const;
    float PixelsPerUnit(const Camera& camera) const;

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlLetterbox box_;
    std::vector<SDL_Vertex> vertices_;
    /// Software renderers stretch slowly: upright sprites are drawn from pre-scaled copies.
    bool software_ = false;
};

} // namespace engine
