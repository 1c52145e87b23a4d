#pragma once
// One composed frame: the draw calls it takes, in order, in output pixels, each with the pixels
// it can touch. Two frames are compared call by call to find what changed on the screen: the
// renderer then draws nothing, or only the damaged parts, or the whole frame.
//
// Why comparing calls finds every changed pixel: a pixel outside the damage is covered, in both
// frames, only by calls that are equal and come in the same order, so it comes out the same.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

struct SdlDrawCommand {
    enum class Kind : std::uint8_t { Fill, Outline, Copy, Geometry };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    /// Who drew it (object and part); calls of one key are compared with each other.
    std::uint64_t key = 0;
    /// Output pixels the call is clipped to.
    SDL_Rect clip{};
    /// Fill colour, or the colour and alpha a texture is tinted with.
    SDL_Color color{255, 255, 255, 255};
    /// Texture of Copy and Geometry calls; compared by its id, which no later texture reuses.
    SDL_Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    /// Fill, Outline, Copy: the rectangle; Copy turns it by `angle` degrees about its centre.
    SDL_FRect rect{};
    float angle = 0;
    /// Geometry: ranges of the frame's vertex and index lists (no indices: a triangle list).
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    /// The pixels the call may change, inside its clip; empty when it changes none.
    SDL_Rect bounds{};
    /// Pixels the call paints fully opaque whatever lies below (what it hides need not be drawn).
    SDL_Rect covers{};
};

class SdlFrame {
public:
    /// Empties the frame, keeping its memory for the next one.
    void Clear();
    bool Empty() const { return commands_.empty(); }

    void Fill(std::uint64_t key, const SDL_Rect& clip, SDL_FRect rect, SDL_Color color, SDL_BlendMode blend);
    void Outline(std::uint64_t key, const SDL_Rect& clip, SDL_FRect rect, SDL_Color color);
    /// `opaque`: every pixel of the texture is opaque. `painted`: the part of the texture that is
    /// not fully transparent, in fractions of its size (a copy changes no pixel outside it).
    void Copy(std::uint64_t key, const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t textureId,
              bool opaque, SDL_FRect rect, float angle, SDL_RendererFlip flip, SDL_Color color,
              SDL_FRect painted = {0, 0, 1, 1});
    /// Starts a geometry call; its vertices (and indices, if any) follow with Vertex and Index.
    void BeginGeometry(std::uint64_t key, const SDL_Rect& clip, SDL_Texture* texture,
                       std::uint64_t textureId);
    void Vertex(const SDL_Vertex& vertex);
    void Index(int index);
    /// Closes the geometry call; one without triangles is dropped.
    void EndGeometry();

    const std::vector<SdlDrawCommand>& commands() const { return commands_; }
    const SDL_Vertex* vertices(const SdlDrawCommand& c) const { return vertices_.data() + c.firstVertex; }
    const int* indices(const SdlDrawCommand& c) const {
        return c.indexCount ? indices_.data() + c.firstIndex : nullptr;
    }

    /// The output rectangles that differ between `before` and this frame (merged into a few);
    /// empty when the two frames draw the same picture.
    void DamageSince(const SdlFrame& before, std::vector<SDL_Rect>& damage) const;
    /// Index of the last call that paints all of `area` opaque (the calls before it are hidden
    /// there); 0 when none does.
    size_t FirstVisibleIn(const SDL_Rect& area) const;

private:
    static SdlDrawCommand Call(SdlDrawCommand::Kind kind, std::uint64_t key, const SDL_Rect& clip,
                               SDL_FRect rect, SDL_Color color);
    /// DamageSince for two frames of the same calls in the same order; false (and nothing
    /// worked out) when they are not.
    bool DamageInStep(const SdlFrame& before, std::vector<SDL_Rect>& damage) const;
    bool SameCall(const SdlDrawCommand& a, const SdlFrame& otherFrame, const SdlDrawCommand& b) const;
    void Add(SdlDrawCommand command, SDL_FRect touched);

    std::vector<SdlDrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // Scratch space of DamageSince, kept between frames.
    mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> byKey_;
    mutable std::vector<bool> kept_;
};

} // namespace engine
