/*
 * Records a frame as a list of draw commands and works out which screen rectangles differ from
 * another frame. Fill, Outline and Copy build a command and hand it to Add, which sets its bounds
 * and drops it when nothing falls inside the clip. Geometry arrives in pieces between
 * BeginGeometry and EndGeometry, its vertices and indices going to lists shared by the whole
 * frame. DamageSince first compares two frames position by position and falls back on matching by
 * key; both ways gather their rectangles through AddDamage.
 */
#include "platform/sdl/SdlFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Math.h"

namespace engine {

namespace {

// Pixels a call may reach beyond its exact rectangle (rounding, filtering of scaled copies).
constexpr float kSpill = 2;
// More damaged rectangles than this are merged: each one is a pass over the frame's calls.
constexpr size_t kMostRects = 8;

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    // Without an overlap SDL may leave a negative size in `out`, so a zero rectangle is returned
    // instead.
    if (!SDL_IntersectRect(&a, &b, &out)) return {};
    return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

long long Area(const SDL_Rect& r) {
    // Widened before multiplying: 65536 by 65536 would overflow an int.
    return static_cast<long long>(r.w) * r.h;
}

bool NoPixels(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Covering(SDL_FRect r) {
    // Rounds outwards, with floor because a cast would pull negative edges inwards. For x 10.5 and
    // width 4 the spill gives 8.5 to 16.5, hence 8 to 17, width 9.
    int x0 = static_cast<int>(std::floor(r.x - kSpill)), y0 = static_cast<int>(std::floor(r.y - kSpill));
    int x1 = static_cast<int>(std::ceil(r.x + r.w + kSpill)),
        y1 = static_cast<int>(std::ceil(r.y + r.h + kSpill));
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The whole pixels the software renderer fills for a rectangle.
SDL_Rect Truncated(SDL_FRect r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    // The zero rectangle contains no area that has pixels, so a command without covers hides
    // nothing.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

/// The box a rectangle covers once turned about its centre.
SDL_FRect Turned(SDL_FRect r, float degrees) {
    if (degrees == 0) return r;
    float radians = degrees * kDeg2Rad;
    float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    // At 90 degrees a 40 by 10 rectangle at the origin becomes 10 by 40 at (15, -15): its centre
    // (20, 5) stays put.
    float w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    return {r.x + r.w / 2 - w / 2, r.y + r.h / 2 - h / 2, w, h};
}

/// The part of a copy's rectangle its texture paints; `painted` in fractions of the texture.
SDL_FRect PaintedPart(SDL_FRect r, SDL_FRect painted, SDL_RendererFlip flip) {
    // A painted part from 0.1 to 0.4 lies from 0.6 to 0.9 once mirrored.
    if (flip & SDL_FLIP_HORIZONTAL) painted.x = 1 - painted.x - painted.w;
    if (flip & SDL_FLIP_VERTICAL) painted.y = 1 - painted.y - painted.h;
    return {r.x + painted.x * r.w, r.y + painted.y * r.h, painted.w * r.w, painted.h * r.h};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

/// Adds a damaged rectangle, merging it with any it touches; past kMostRects the two whose
/// union wastes least are merged.
void AddDamage(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (NoPixels(r)) return;
    for (size_t i = 0; i < rects.size();) {
        // Grown by a pixel so that rectangles which only touch merge too: one ending at pixel 9
        // takes in one starting at pixel 10.
        SDL_Rect grown{rects[i].x - 1, rects[i].y - 1, rects[i].w + 2, rects[i].h + 2};
        if (SDL_HasIntersection(&grown, &r)) {
            r = Union(r, rects[i]);
            rects.erase(rects.begin() + static_cast<long>(i));
            // The larger r may now touch rectangles already passed over, so the search starts
            // again. Each merge removes one, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    while (rects.size() > kMostRects) {
        size_t bestA = 0, bestB = 1;
        // The listed rectangles do not overlap here, so waste is at least 0 and -1 can mark that
        // no pair was tried yet.
        long long bestWaste = -1;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                long long waste = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        SDL_Rect merged = Union(rects[bestA], rects[bestB]);
        // bestB is the larger index; erasing it first leaves bestA valid.
        rects.erase(rects.begin() + static_cast<long>(bestB));
        rects.erase(rects.begin() + static_cast<long>(bestA));
        // The union may touch others, so it goes through the merging again. Nine have become
        // seven, so the inner call ends with eight at most and goes no deeper.
        AddDamage(rects, merged);
    }
}

} // namespace

void SdlFrame::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void SdlFrame::Add(SdlDrawCommand command, SDL_FRect touched) {
    command.bounds = Intersect(Covering(touched), command.clip);
    // A call with no pixel inside its clip is not stored; EndGeometry checks for this to take its
    // vertices back.
    if (NoPixels(command.bounds)) return;
    commands_.push_back(command);
}

SdlDrawCommand SdlFrame::Call(SdlDrawCommand::Kind kind, std::uint64_t key, const SDL_Rect& clip,
                              SDL_FRect rect, SDL_Color color) {
    SdlDrawCommand c;
    c.kind = kind;
    c.key = key;
    c.clip = clip;
    c.rect = rect;
    c.color = color;
    return c;
}

void SdlFrame::Fill(std::uint64_t key, const SDL_Rect& clip, SDL_FRect rect, SDL_Color color,
                    SDL_BlendMode blend) {
    // Blending at alpha 0 changes no pixel. SDL_BLENDMODE_NONE writes the colour even then, so
    // such a fill is kept.
    if (blend == SDL_BLENDMODE_BLEND && color.a == 0) return;
    SdlDrawCommand c = Call(SdlDrawCommand::Kind::Fill, key, clip, rect, color);
    c.blend = blend;
    if (blend == SDL_BLENDMODE_NONE || color.a == 255) c.covers = Intersect(Truncated(rect), clip);
    Add(c, rect);
}

void SdlFrame::Outline(std::uint64_t key, const SDL_Rect& clip, SDL_FRect rect, SDL_Color color) {
    Add(Call(SdlDrawCommand::Kind::Outline, key, clip, rect, color), rect);
}

void SdlFrame::Copy(std::uint64_t key, const SDL_Rect& clip, SDL_Texture* texture, std::uint64_t textureId,
                    bool opaque, SDL_FRect rect, float angle, SDL_RendererFlip flip, SDL_Color color,
                    SDL_FRect painted) {
    if (!texture || color.a == 0) return;
    SdlDrawCommand c = Call(SdlDrawCommand::Kind::Copy, key, clip, rect, color);
    c.texture = texture;
    c.textureId = textureId;
    c.angle = angle;
    c.flip = flip;
    // An upright opaque copy needs no blending (which the software renderer does pixel by
    // pixel; a turned one leaves corners to blend). It lands on whole pixels, as the rectangle
    // truncated.
    if (opaque && color.a == 255 && angle == 0 && flip == SDL_FLIP_NONE) {
        c.blend = SDL_BLENDMODE_NONE;
        c.covers = Intersect(Truncated(rect), clip);
    }
    // An upright copy is bounded by its painted part alone. A turned one takes the box of its
    // whole rectangle, which may be larger than needed but not too small.
    Add(c, angle == 0 ? PaintedPart(rect, painted, flip) : Turned(rect, angle));
}

void SdlFrame::BeginGeometry(std::uint64_t key, const SDL_Rect& clip, SDL_Texture* texture,
                             std::uint64_t textureId) {
    SdlDrawCommand c = Call(SdlDrawCommand::Kind::Geometry, key, clip, {}, {255, 255, 255, 255});
    c.texture = texture;
    c.textureId = texture ? textureId : 0;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    // Stored unfinished to hold the start positions. EndGeometry takes the last command back, so
    // no other call may be added in between.
    commands_.push_back(c);
}

void SdlFrame::Vertex(const SDL_Vertex& vertex) {
    vertices_.push_back(vertex);
}

void SdlFrame::Index(int index) {
    // SameCall compares these numbers as stored, so they have to count from the call's own first
    // vertex to match when earlier calls grow or shrink.
    indices_.push_back(index);
}

void SdlFrame::EndGeometry() {
    SdlDrawCommand c = commands_.back();
    commands_.pop_back();
    c.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - c.firstVertex;
    c.indexCount = static_cast<std::uint32_t>(indices_.size()) - c.firstIndex;
    // With indices their number decides, otherwise the number of vertices.
    bool triangles = c.indexCount ? c.indexCount >= 3 : c.vertexCount >= 3;
    if (!triangles) {
        vertices_.resize(c.firstVertex);
        indices_.resize(c.firstIndex);
        return;
    }
    // Seeds far beyond screen positions, so the first vertex replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
        const SDL_FPoint& p = vertices_[c.firstVertex + i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    size_t before = commands_.size();
    Add(c, {x0, y0, x1 - x0, y1 - y0});
    // An unchanged count means Add dropped the call, so its vertices and indices go too.
    if (commands_.size() == before) {
        vertices_.resize(c.firstVertex);
        indices_.resize(c.firstIndex);
    }
}

bool SdlFrame::SameCall(const SdlDrawCommand& a, const SdlFrame& otherFrame, const SdlDrawCommand& b) const {
    // The callers have matched the keys already. Start positions in the vertex and index lists are
    // not compared, since equal geometry may sit elsewhere in the other frame.
    if (a.kind != b.kind || a.blend != b.blend || a.flip != b.flip || a.textureId != b.textureId ||
        a.angle != b.angle || !SameRect(a.clip, b.clip) || !SameRect(a.bounds, b.bounds) ||
        !SameColor(a.color, b.color) || !SameRect(a.rect, b.rect))
        return false;
    if (a.kind != SdlDrawCommand::Kind::Geometry) return true;
    if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
    const SDL_Vertex *va = vertices(a), *vb = otherFrame.vertices(b);
    for (std::uint32_t i = 0; i < a.vertexCount; ++i)
        if (!SameVertex(va[i], vb[i])) return false;
    return a.indexCount == 0 ||
           std::memcmp(indices(a), otherFrame.indices(b), a.indexCount * sizeof(int)) == 0;
}

size_t SdlFrame::FirstVisibleIn(const SDL_Rect& area) const {
    for (size_t i = commands_.size(); i-- > 0;)
        if (Contains(commands_[i].covers, area)) return i;
    return 0;
}

bool SdlFrame::DamageInStep(const SdlFrame& before, std::vector<SDL_Rect>& damage) const {
    const auto& old = before.commands_;
    if (old.size() != commands_.size()) return false;
    // All keys are checked before any damage is added, so a false return leaves the list
    // untouched.
    for (size_t i = 0; i < old.size(); ++i)
        if (old[i].key != commands_[i].key) return false;
    for (size_t i = 0; i < old.size(); ++i)
        if (!SameCall(commands_[i], before, old[i])) {
            // Both places count: where the call paints now, and where its old pixels have to be
            // replaced.
            AddDamage(damage, commands_[i].bounds);
            AddDamage(damage, old[i].bounds);
        }
    return true;
}

// Although const, it writes the scratch lists byKey_ and kept_, so one frame can run only one such
// comparison at a time.
void SdlFrame::DamageSince(const SdlFrame& before, std::vector<SDL_Rect>& damage) const {
    damage.clear();
    // Usually the same calls come in the same order, and only some of them changed.
    if (DamageInStep(before, damage)) return;
    damage.clear();
    const auto& old = before.commands_;
    // The earlier frame's calls by key, in their order within each key.
    byKey_.clear();
    for (std::uint32_t i = 0; i < old.size(); ++i)
        byKey_.emplace_back(old[i].key, i);
    std::sort(byKey_.begin(), byKey_.end());
    kept_.assign(old.size(), false);
    // A call is kept when the earlier frame has an equal one of its key after the last kept one:
    // the kept calls keep their order, so the pixels only they cover come out the same.
    long long lastKept = -1;
    for (const SdlDrawCommand& now : commands_) {
        // Finds the first earlier call of this key after the last kept one. With earlier keys A,
        // B, A and keys B, A now, B keeps position 1; A then searches from 2 and finds the second
        // A, leaving the first as damage.
        auto from = std::lower_bound(byKey_.begin(), byKey_.end(),
                                     std::make_pair(now.key, static_cast<std::uint32_t>(lastKept + 1)));
        // Only this candidate is tried. Missing an equal call further on costs extra damage but
        // loses none, as both calls are then added.
        if (from != byKey_.end() && from->first == now.key && SameCall(now, before, old[from->second])) {
            kept_[from->second] = true;
            lastKept = from->second;
            continue;
        }
        AddDamage(damage, now.bounds);
    }
    // What was not kept has gone, changed or moved in the order, so its old pixels are redrawn.
    for (size_t i = 0; i < old.size(); ++i)
        if (!kept_[i]) AddDamage(damage, old[i].bounds);
}

} // namespace engine
