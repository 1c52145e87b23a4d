#pragma once
// Draws frames of a world into an SDL renderer: the camera's background, sprites, lines and
// particles in drawing order through the main camera, the canvases on top, then the GUI boxes.
// Drawing happens in logical screen pixels mapped into the letterboxed viewport.
//
// A frame is first composed (the draw calls it takes, see SdlFrame), then compared with the
// frame last drawn: when nothing differs nothing is drawn; otherwise the whole frame is drawn,
// or, where the target keeps its pixels between frames (the software renderer), only the
// damaged rectangles.

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/sdl/SdlBlender.h"
#include "platform/sdl/SdlDrawOrder.h"
#include "platform/sdl/SdlFrame.h"
#include "platform/sdl/SdlLetterbox.h"
#include "platform/sdl/SdlTextureCache.h"

namespace engine {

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

    /// Works out the frame of the world as it is now and what it changes on the screen.
    void Compose(World& world);
    /// Output rectangles that differ from the frame last drawn (after Compose); empty when
    /// none does.
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    /// Draws the composed frame, only inside damage() when `partial`; it becomes the frame
    /// last drawn (no present).
    void DrawComposed(bool partial);
    /// Composes and draws the whole frame (no present).
    void Draw(World& world);
    /// The screen no longer shows the frame last drawn (resized, exposed, target lost): the
    /// next frame is drawn whole.
    void Invalidate();
    /// Forgets the textures too (the renderer lost them).
    void Reset();
    /// The letterbox of the last frame composed.
    const SdlLetterbox& letterbox() const { return box_; }
    const SdlTextureCache& textures() const { return textures_; }
    /// Off: every copy is drawn by SDL, none by the game's own blender (to compare against).
    void UseOwnBlender(bool on) { blender_.Enable(on); }
    const SdlBlender& blender() const { return blender_; }

private:
    /// Which drawables the frame looks at (indices into the draw order's list, in its order).
    void ChooseVisits(const std::vector<SdlDrawItem>& items, std::uint64_t transformVersion);
    void ComposeSprite(SdlDrawItem& item, const Camera& camera, std::uint64_t transformVersion);
    void ComposeLine(const LineRenderer& line, const Camera& camera);
    void ComposeParticles(const ParticleSystem& particles, const Camera& camera);
    void ComposeUi(World& world);
    void ComposeImage(const UiImage& image, const UiDrawItem& item, const SDL_Rect& clip);
    void ComposeText(const UiText& text, const UiDrawItem& item, const SDL_Rect& clip);
    /// The label cannot reach the clip whatever its lines say (checked before laying it out).
    bool OutOfReach(const UiText& text, const UiDrawItem& item, const SDL_Rect& clip) const;
    /// A text line glyph by glyph with its own colour at each glyph corner.
    void ComposeGlyphs(std::uint64_t key, const SDL_Rect& clip, const std::string& line,
                       const std::vector<Color>& colors, const SdlTextureCache::Handle& texture,
                       int pixelSize, Vector2 topLeft);
    void ComposeGui(World& world);
    void ComposeQuad(std::uint64_t key, const SdlTextureCache::Handle& texture, Vector2 center, Vector2 size,
                     float degrees, Color color, SDL_RendererFlip flip);
    SDL_Rect ClipOf(const UiDrawItem& item) const;
    /// World point to output pixels through the main camera as it was when the frame was composed.
    Vector2 Project(Vector3 world) const;
    float PixelsPerUnit(const Camera& camera) const;
    /// Counts a new view when the camera or the letterbox moved since the last frame.
    void NoteView(const Camera& camera);
    void Execute(const SdlDrawCommand& command, const SDL_Rect* within);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlBlender blender_;
    SdlLetterbox box_;
    Camera::Projection projection_;
    /// What places world points on the output, as last composed, and how many different ones
    /// there were: a sprite found off the screen stays so while its pose and this count stay.
    std::array<float, 11> view_{};
    std::uint64_t views_ = 0;
    SDL_Rect viewport_{};
    SDL_Rect output_{};
    /// The frame being composed and the frame last drawn.
    SdlFrame frame_, drawn_;
    bool drawnValid_ = false;
    std::vector<SDL_Rect> damage_;
    // Per-frame scratch space, kept so that a steady frame allocates nothing.
    SdlDrawOrder drawOrder_;
    std::vector<std::uint32_t> visits_;
    /// The world's transform version when the drawables were last looked at (0: never), and
    /// which branches had nothing changed since the look before.
    std::uint64_t lookedAt_ = 0;
    std::vector<bool> stillBranches_;
    /// A drawable was found hung from another branch: the branches are found again.
    bool rebranch_ = false;
    std::vector<Vector2> polygon_, points_;
    std::vector<Vector3> linePoints_;
    std::vector<Color> glyphColors_;
    std::vector<size_t> glyphStarts_;
    /// Software renderers stretch slowly: upright sprites are drawn from pre-scaled copies.
    bool software_ = false;
};

} // namespace engine
