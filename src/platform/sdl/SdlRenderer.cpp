/*
 * Turns a world into a list of keyed draw commands, then plays that list through SDL or the
 * blender. Compose sets the letterbox and the projection first because the later steps read them,
 * then appends commands from back to front and works out the damage against the frame last drawn.
 * DrawComposed runs the commands, whole or cut to the damage, and swaps the two frames, so each
 * call needs its own Compose before it. Sprites found off the screen are marked in their draw
 * items, which lets later frames with the same view pass over them.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMeasure.h"
#include "platform/UiCanvas.h"
#include "platform/UiDrawList.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiShadow.h"
#include "platform/UiText.h"
#include "platform/World.h"

namespace engine {

namespace {

// Clamping first keeps the sum at 255.5 or less, so the truncated value fits a byte: 0.5 gives 128
// and 1 gives 255.
Uint8 Byte(float v) {
    // Rounds half up, as lround does for these non-negative values, without the library call.
    return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f);
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
// Rectangles that share no area give an all-zero result, which Execute recognises by its width and
// skips.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {};
    return out;
}
constexpr float kGuiFontSize = 14;
constexpr size_t kCornersPerGlyph = 6;

// Keys name who drew a call: the object, which of its drawings, and the part of it.
enum class Channel : std::uint64_t { Screen, Sprite, Line, Particles, Image, Text, Gui };
// The part fills the low 20 bits, the channel the 4 above them and the object id the rest: object
// 5, Text, part 2 gives 0x5500002. A part of 1048576 or more wraps round to a used key, and a
// channel numbered above 15 would run into the id.
std::uint64_t Key(std::uint64_t objectId, Channel channel, std::uint64_t part = 0) {
    return (objectId << 24) | (static_cast<std::uint64_t>(channel) << 20) | (part & 0xFFFFF);
}
std::uint64_t KeyOf(const Component& c, Channel channel, std::uint64_t part = 0) {
    return Key(c.gameObject().id(), channel, part);
}

/// Byte offsets where each code point of a UTF-8 line starts, and the line's end.
void GlyphStarts(const std::string& line, std::vector<size_t>& starts) {
    starts.clear();
    // Bytes of the form 10xxxxxx continue a code point and start nothing: an "a" followed by a
    // two-byte letter gives starts 0 and 1.
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The closing offset lets glyph g span starts[g] to starts[g + 1]. An empty line gets this
    // entry alone, hence no glyphs.
    starts.push_back(line.size());
}

/// Colours of a line's glyph corners after the label's effects recoloured them; false when
/// every corner keeps the label's colour (the usual case, drawn as one quad).
bool GlyphColors(const UiText& text, const std::string& line, std::vector<size_t>& starts,
                 std::vector<Color>& colors) {
    const GameObject& object = text.gameObject();
    if (!object.GetComponent<UiShadow>()) return false;
    Color own = text.DrawColor();
    GlyphStarts(line, starts);
    // Six colours for each glyph, indexed as g * 6 + corner; ComposeGlyphs reads them back the
    // same way.
    colors.assign((starts.size() - 1) * kCornersPerGlyph, own);
    // The effects work on one shared array, so each sees the colours left by those before it.
    for (UiShadow* effect : object.GetComponents<UiShadow>())
        if (effect->enabled()) effect->ModifyVertexColors(colors);
    return std::any_of(colors.begin(), colors.end(), [&](const Color& c) { return !(c == own); });
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), blender_(renderer) {
    SDL_RendererInfo info;
    // If the query fails the flag stays false, and sprites take the path that lets SDL stretch and
    // turn them.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// ---------------------------------------------------------------------------------------------
// Composing

void SdlRenderer::Compose(World& world) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    SDL_Rect output{0, 0, outputWidth, outputHeight};
    // Commands drawn at another output size are no base for a comparison, so the damage becomes
    // the whole output.
    if (output.w != output_.w || output.h != output_.h) drawnValid_ = false;
    output_ = output;
    box_ = SdlLetterbox::Fit(outputWidth, outputHeight, world.screen().width(), world.screen().height());
    Rect view = box_.viewport();
    // The whole-pixel viewport serves as clip and for the off-screen test; positions go through
    // the unrounded box_.
    viewport_ = {static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)),
                 static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    frame_.Clear();
    // The bars, then the camera's background inside the viewport.
    Camera* camera = world.mainCamera();
    auto whole = [](const SDL_Rect& r) {
        return SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h)};
    };
    // Covers the entire output, so nothing of an older frame stays in the bars.
    frame_.Fill(Key(0, Channel::Screen, 0), output_, whole(output_), {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
    SDL_Color background = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    // Without blending the alpha would be written to the target as it is, so the background is
    // made opaque.
    background.a = 255;
    frame_.Fill(Key(0, Channel::Screen, 1), output_, whole(viewport_), background, SDL_BLENDMODE_NONE);
    if (camera) {
        projection_ = camera->ScreenProjection();
        // Has to come after the projection is set, which it compares, and before ChooseVisits,
        // which tests items against views_.
        NoteView(*camera);
        std::vector<SdlDrawItem>& items = drawOrder_.Current(world);
        // The choice is made afresh for as long as PlaceVisits returns false, so the loop below
        // starts from a list it accepted.
        do
            ChooseVisits(items, world.transformVersion());
        while (!drawOrder_.PlaceVisits(visits_));
        for (std::uint32_t i : visits_) {
            SdlDrawItem& item = items[i];
            if (!SdlDrawOrder::Draws(item)) continue;
            switch (item.kind) {
            case SdlDrawItem::Kind::Sprite:
                ComposeSprite(item, *camera, world.transformVersion());
                break;
            case SdlDrawItem::Kind::Line:
                ComposeLine(*static_cast<LineRenderer*>(item.component), *camera);
                break;
            case SdlDrawItem::Kind::Particles:
                ComposeParticles(*static_cast<ParticleSystem*>(item.component), *camera);
                break;
            }
        }
    }
    // Canvases and GUI boxes do not depend on the camera and are composed even when the world has
    // none.
    ComposeUi(world);
    ComposeGui(world);
    // Comes after the last texture lookup of the frame.
    textures_.EndFrame();
    // With no valid earlier frame there is nothing to compare, and one rectangle the size of the
    // output stands for the damage.
    if (drawnValid_)
        frame_.DamageSince(drawn_, damage_);
    else
        damage_.assign(1, output_);
}

// The camera shows 2 * orthographicSize units over the logical height: 600 pixels at size 5 are 60
// per unit, and a scale of 1.8 makes that 108 output pixels. A size of zero or less gives 0
// instead of a division by zero.
float SdlRenderer::PixelsPerUnit(const Camera& camera) const {
    return camera.orthographicSize > 0 ? box_.logicalHeight() / (2 * camera.orthographicSize) * box_.scale()
                                       : 0;
}

Vector2 SdlRenderer::Project(Vector3 world) const {
    return box_.ToOutput(projection_.ToScreen(world).xy());
}

void SdlRenderer::ComposeQuad(std::uint64_t key, const SdlTextureCache::Handle& texture, Vector2 center,
                              Vector2 size, float degrees, Color color, SDL_RendererFlip flip) {
    // A fully transparent quad leaves no command, so it adds nothing to the frame or to its
    // comparison.
    if (color.a <= 0) return;
    // SDL turns a copy about the middle of its rectangle when given no other pivot, so the centre
    // holds at any angle.
    SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    // Only a copy at the texture's own size lands its painted part where the fractions say; a
    // stretched one may be placed a pixel or two off by the renderer's rounding.
    bool ownSize =
        size.x == static_cast<float>(texture.width) && size.y == static_cast<float>(texture.height);
    frame_.Copy(key, viewport_, texture.texture, texture.id, texture.opaque, dst, degrees, flip, ToSdl(color),
                ownSize ? texture.PaintedPart() : SDL_FRect{0, 0, 1, 1});
}

void SdlRenderer::NoteView(const Camera& camera) {
    Rect view = box_.viewport();
    // These values decide where a world point lands and how large things are drawn. Anything new
    // that affects placement must join them, or sprites marked off the screen would stay hidden
    // after it changes.
    std::array<float, 11> now{projection_.center.x,
                              projection_.center.y,
                              projection_.center.z,
                              projection_.pixelsPerUnit,
                              projection_.halfWidth,
                              projection_.halfHeight,
                              PixelsPerUnit(camera),
                              view.x,
                              view.y,
                              view.width,
                              view.height};
    // The first call counts as a change, which takes views_ to 1 and leaves 0 free to mean "not
    // found off the screen" in offscreenInView.
    if (views_ == 0 || now != view_) {
        view_ = now;
        ++views_;
    }
}

void SdlRenderer::ChooseVisits(const std::vector<SdlDrawItem>& items, std::uint64_t transformVersion) {
    // A long map has most of its sprites still and off the screen: those found off it in this
    // view, with the same pose and picture, are passed over. In a branch of the hierarchy where
    // nothing moved or changed its picture since the last look, that takes no look at them.
    if (rebranch_) drawOrder_.Rebranch();
    // ComposeSprite raises this flag after the visits are chosen, so a sprite hung elsewhere has
    // its branches found again in the next frame.
    rebranch_ = false;
    const std::vector<Ref<GameObject>>& branches = drawOrder_.branches();
    stillBranches_.assign(branches.size(), false);
    for (size_t b = 0; b < branches.size(); ++b) {
        const GameObject* top = branches[b].Get();
        // A branch is still only if its top object exists, an earlier look was taken and nothing
        // within it changed since that look.
        stillBranches_[b] = top && lookedAt_ != 0 && !top->transform().ChangedWithinSince(lookedAt_);
    }
    visits_.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const SdlDrawItem& item = items[i];
        // A sprite marked in view 7 is a candidate for skipping while views_ is 7; once the camera
        // moves and views_ is 8, it is visited again. Lines and particle systems are visited each
        // time.
        if (item.offscreenInView == views_ && item.kind == SdlDrawItem::Kind::Sprite) {
            if (stillBranches_[item.branch]) continue;
            // Something else in the branch may have changed. The sprite is still skipped if its
            // own pose and picture are those it had when it was found off the screen.
            if (!item.transform->ChangedSince(item.poseAt) &&
                static_cast<const SpriteRenderer*>(item.component)->sprite == item.offscreenPicture)
                continue;
        }
        // Indices are added in rising order, which keeps the drawing order of the list.
        visits_.push_back(i);
    }
    lookedAt_ = transformVersion;
}

void SdlRenderer::ComposeSprite(SdlDrawItem& item, const Camera& camera, std::uint64_t transformVersion) {
    const auto& sprite = *static_cast<const SpriteRenderer*>(item.component);
    // Poses are read through the hierarchy only when a transform on the way changed.
    const Transform& transform = *item.transform;
    // A poseAt of 0 means the pose was never read. Afterwards the cached position, rotation and
    // scale hold until the transform reports a change.
    if (item.poseAt == 0 || transform.ChangedSince(item.poseAt)) {
        item.position = transform.position();
        item.rotation = transform.rotation();
        item.lossyScale = transform.lossyScale();
        item.poseAt = transformVersion;
        // The move may have been a new parent: its branch is then another one.
        if (&SdlDrawOrder::Top(transform).gameObject() != drawOrder_.branches()[item.branch].Raw())
            rebranch_ = true;
    }
    // The mark is dropped first and set again only by the off-screen exit below, so a sprite that
    // came into view cannot keep an old one.
    item.offscreenInView = 0;
    item.offscreenPicture.reset();
    const Vector2 pictureSize = sprite.sprite->WorldSize();
    // As SpriteRenderer::WorldSize, with the scale read above.
    Vector2 size = pictureSize;
    size = Vector2{size.x * item.lossyScale.x, size.y * item.lossyScale.y} * PixelsPerUnit(camera);
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors the picture as flipX does, and the two cancel out: flipX with a
    // width of -20 draws unflipped. The sign must be read here, before fabs removes it.
    if (sprite.flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (sprite.flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    size = {std::fabs(size.x), std::fabs(size.y)};
    Vector2 center = Project(item.position);
    // Off the screen at any angle (a long map has most of its art there): no copy to look up.
    float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y) + 4;
    // Half the diagonal bounds the picture at any angle, with 4 pixels to spare: 60 by 80 gives a
    // reach of 54, so a centre at x 180 is off a viewport that starts at 240.
    if (center.x + reach < viewport_.x || center.x - reach > viewport_.x + viewport_.w ||
        center.y + reach < viewport_.y || center.y - reach > viewport_.y + viewport_.h) {
        // Together with the picture below, this lets ChooseVisits pass the sprite over until the
        // view, its pose or its picture changes.
        item.offscreenInView = views_;
        item.offscreenPicture = sprite.sprite;
        return;
    }
    float degrees = item.rotation;
    std::uint64_t key = KeyOf(sprite, Channel::Sprite);
    // Screen y points down, so a counter-clockwise world turn is a clockwise screen turn.
    if (software_) {
        // From a copy at the drawn size (and angle, in whole degrees), on whole pixels: the
        // software renderer then copies it without stretching or turning it, and a part of it
        // comes out as it would whole.
        int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
        int turn = static_cast<int>(std::lround(-degrees));
        // Flip and angle go into the cached copy, which is why the quad below is drawn with angle
        // 0 and no flip.
        SdlTextureCache::Handle texture =
            textures_.ForSpriteTurned(sprite.sprite, w, h, turn, static_cast<SDL_RendererFlip>(flip));
        Vector2 drawn{static_cast<float>(texture.width), static_cast<float>(texture.height)};
        // Rounding applies to the corner, not the centre: a copy 31 wide centred at 100.3 starts
        // at 84.8, so at 85. ComposeQuad takes a centre, hence the half size added back.
        Vector2 corner{std::round(center.x - drawn.x * 0.5f), std::round(center.y - drawn.y * 0.5f)};
        ComposeQuad(key, texture, corner + drawn * 0.5f, drawn, 0, sprite.color, SDL_FLIP_NONE);
        return;
    }
    ComposeQuad(key, textures_.ForSprite(sprite.sprite), center, size, -degrees, sprite.color,
                static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::ComposeLine(const LineRenderer& line, const Camera& camera) {
    const std::vector<Vector3>& local = line.positions();
    // Fewer than two points make no segment, and the division by last further down needs at least
    // one.
    if (local.size() < 2) return;
    linePoints_.clear();
    for (Vector3 p : local)
        linePoints_.push_back(line.useWorldSpace ? p : line.transform().TransformPoint(p));
    float ppu = PixelsPerUnit(camera);
    frame_.BeginGeometry(KeyOf(line, Channel::Line), viewport_, nullptr, 0);
    size_t last = linePoints_.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // Width and colour follow the point's index, not the length along the line: with 5 points,
        // the second segment runs from 0.25 to 0.5 however long it is.
        float t0 = static_cast<float>(i) / last, t1 = static_cast<float>(i + 1) / last;
        Vector2 a = Project(linePoints_[i]), b = Project(linePoints_[i + 1]);
        Vector2 normal = Vector2{-(b - a).y, (b - a).x}.Normalized();
        // Half the width goes to either side of the segment, and each end has its own width, so a
        // segment can taper.
        Vector2 na = normal * (line.WidthAt(t0) * ppu * 0.5f), nb = normal * (line.WidthAt(t1) * ppu * 0.5f);
        SDL_Color ca = ToSdl(line.ColorAt(t0)), cb = ToSdl(line.ColorAt(t1));
        int base = static_cast<int>(i * 4);
        frame_.Vertex({{a.x + na.x, a.y + na.y}, ca, {0, 0}});
        frame_.Vertex({{a.x - na.x, a.y - na.y}, ca, {0, 0}});
        frame_.Vertex({{b.x + nb.x, b.y + nb.y}, cb, {0, 0}});
        frame_.Vertex({{b.x - nb.x, b.y - nb.y}, cb, {0, 0}});
        // Vertices 0 and 1 lie at the start and 2 and 3 at the end; the two triangles share the
        // edge from 1 to 2. Segments share no vertices, so the third one begins at index 8.
        for (int k : {0, 1, 2, 1, 3, 2})
            frame_.Index(base + k);
    }
    frame_.EndGeometry();
}

void SdlRenderer::ComposeParticles(const ParticleSystem& particles, const Camera& camera) {
    SdlTextureCache::Handle texture =
        particles.sprite ? textures_.ForSprite(particles.sprite) : textures_.Dot();
    float ppu = PixelsPerUnit(camera);
    // The key follows a particle's place in the list. A transparent particle uses up its number
    // too, so fading out does not shift the keys of those behind it.
    std::uint64_t part = 0;
    for (const Particle& p : particles.particles()) {
        float size = particles.CurrentSize(p) * ppu;
        ComposeQuad(KeyOf(particles, Channel::Particles, part++), texture,
                    Project(particles.WorldPosition(p)), {size, size}, 0, particles.CurrentColor(p),
                    SDL_FLIP_NONE);
    }
}

SDL_Rect SdlRenderer::ClipOf(const UiDrawItem& item) const {
    Rect view = box_.viewport();
    Rect clip = item.clipped ? box_.ToOutput(item.clip) : view;
    // Clips are cut to the viewport as well, which keeps clipped graphics out of the bars.
    float x0 = std::max(clip.x, view.x), y0 = std::max(clip.y, view.y);
    float x1 = std::min(clip.xMax(), view.xMax()), y1 = std::min(clip.yMax(), view.yMax());
    // A clip wholly outside the viewport would come out with a negative size; it becomes zero
    // here, and Execute skips it.
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
               std::max(0, static_cast<int>(std::ceil(x1 - x0))),
               std::max(0, static_cast<int>(std::ceil(y1 - y0)))};
    return r;
}

void SdlRenderer::ComposeUi(World& world) {
    for (const UiDrawItem& item : world.uiDrawList().ItemsToDraw()) {
        if (!item.visible) continue;
        SDL_Rect clip = ClipOf(item);
        // The exact types are asked first: a fraction of a cast's cost (the map has 60 labels).
        const std::type_info& type = typeid(*item.graphic);
        if (type == typeid(UiText))
            ComposeText(*static_cast<const UiText*>(item.graphic), item, clip);
        else if (type == typeid(UiImage))
            ComposeImage(*static_cast<const UiImage*>(item.graphic), item, clip);
        else if (auto* image = dynamic_cast<const UiImage*>(item.graphic))
            ComposeImage(*image, item, clip);
        else if (auto* text = dynamic_cast<const UiText*>(item.graphic))
            ComposeText(*text, item, clip);
    }
}

void SdlRenderer::ComposeImage(const UiImage& image, const UiDrawItem& item, const SDL_Rect& clip) {
    image.VisiblePolygon(polygon_);
    // Fewer than three corners enclose no area.
    if (polygon_.size() < 3) return;
    Rect uvRect = image.DrawRect();
    const Transform& t = image.transform();
    UiCanvas* canvas = image.canvas();
    SdlTextureCache::Handle texture = textures_.ForSprite(image.sprite);
    points_.clear();
    for (Vector2 p : polygon_) {
        Vector3 w = t.TransformPoint(Vector3(p));
        // Without a canvas, the world x and y are taken directly as logical screen pixels.
        points_.push_back(box_.ToOutput(canvas ? canvas->WorldToScreen(w) : w.xy()));
    }
    std::uint64_t part = 0;
    auto fan = [&](Vector2 offset, Color color) {
        SDL_Color c = ToSdl(color);
        frame_.BeginGeometry(KeyOf(image, Channel::Image, part++), clip, texture.texture, texture.id);
        for (size_t i = 0; i < polygon_.size(); ++i) {
            float u = uvRect.width > 0 ? (polygon_[i].x - uvRect.x) / uvRect.width : 0;
            // Texture coordinates are measured against the whole draw rectangle, so a partly
            // visible image shows the matching part of its picture instead of squeezing it. The v
            // axis runs downwards: in a rectangle 40 high, a point 30 up gets 0.25. An empty side
            // gives 0 instead of a division by zero.
            float v = uvRect.height > 0 ? 1 - (polygon_[i].y - uvRect.y) / uvRect.height : 0;
            frame_.Vertex({{points_[i].x + offset.x, points_[i].y + offset.y}, c, {u, v}});
        }
        // All triangles start at corner 0, so four corners give 0,1,2 and 0,2,3. This fills the
        // shape correctly only while the polygon is convex.
        for (int i = 1; i + 1 < static_cast<int>(polygon_.size()); ++i)
            for (int k : {0, i, i + 1})
                frame_.Index(k);
        frame_.EndGeometry();
    };
    // Effect copies come first so that they lie beneath the image. Their y offset is negated
    // because output y points down.
    for (const UiEffectCopy& copy : item.effects)
        fan({copy.offset.x * box_.scale(), -copy.offset.y * box_.scale()}, copy.color);
    fan({}, image.DrawColor());
}

bool SdlRenderer::OutOfReach(const UiText& text, const UiDrawItem& item, const SDL_Rect& clip) const {
    // A label that keeps its lines inside its box from top to bottom, upright, draws no lower or
    // higher than the box, give or take a glyph's height (and its shadows' offsets).
    if (text.verticalOverflow != VerticalWrapMode::Truncate || text.transform().rotation() != 0) return false;
    // Best fit may settle on a size above fontSize, and the real one is unknown before layout, so
    // the larger limit counts.
    int largest = std::max(text.fontSize, text.resizeTextForBestFit ? text.resizeTextMaxSize : 0);
    // Three times the font size plus 8 pixels is the margin: size 20 at a screen scale of 1 and a
    // box scale of 1.8 gives 116.
    float reach = 3.0f * static_cast<float>(largest) * item.screenScale * box_.scale() + 8;
    for (const UiEffectCopy& effect : item.effects)
        reach += std::fabs(effect.offset.y) * box_.scale();
    Rect out = box_.ToOutput(item.screenRect);
    // Only the vertical distance is tested; a label beside the clip is still laid out.
    return out.y - reach > static_cast<float>(clip.y + clip.h) ||
           out.yMax() + reach < static_cast<float>(clip.y);
}

void SdlRenderer::ComposeText(const UiText& text, const UiDrawItem& item, const SDL_Rect& clip) {
    // The long map's numbers are mostly off the screen: not even laid out.
    if (OutOfReach(text, item, clip)) return;
    const UiText::Layout& layout = text.CachedLayout();
    if (layout.lines.empty()) return;
    float toOutput = item.screenScale * box_.scale();
    // Text is made at its output size and copied unstretched: size 16 at a combined scale of 1.8
    // gives 28.8, so 29 pixels.
    int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * toOutput)));
    const Transform& t = text.transform();
    UiCanvas* canvas = text.canvas();
    std::uint64_t part = 0;
    for (const UiText::Line& line : layout.lines) {
        SdlTextureCache::Handle texture = textures_.ForText(line.text, pixelSize);
        if (!texture.texture) continue;
        Vector3 w = t.TransformPoint(Vector3(line.topLeft));
        Vector2 topLeft = box_.ToOutput(canvas ? canvas->WorldToScreen(w) : w.xy());
        // The line box is one line height tall; the glyphs sit at its top like the font's own box.
        float lineBox = layout.lineHeight * toOutput;
        // Half of the spare height goes above the glyphs: a 40 pixel line box with a 34 pixel
        // texture moves them down by 3. A texture taller than the box starts at its top edge, not
        // above it.
        float y = topLeft.y + std::max(0.0f, (lineBox - texture.height) * 0.5f);
        auto copy = [&](Vector2 offset, Color color) {
            SDL_FRect dst{topLeft.x + offset.x, y + offset.y, static_cast<float>(texture.width),
                          static_cast<float>(texture.height)};
            frame_.Copy(KeyOf(text, Channel::Text, part++), clip, texture.texture, texture.id, false, dst, 0,
                        SDL_FLIP_NONE, ToSdl(color));
        };
        // Shadows are added before the line itself so that they lie beneath it.
        for (const UiEffectCopy& effect : item.effects)
            copy({effect.offset.x * box_.scale(), -effect.offset.y * box_.scale()}, effect.color);
        // This call also fills glyphStarts_, which ComposeGlyphs reads from the member, so the two
        // must run back to back for the same line.
        if (GlyphColors(text, line.text, glyphStarts_, glyphColors_))
            ComposeGlyphs(KeyOf(text, Channel::Text, part++), clip, line.text, glyphColors_, texture,
                          pixelSize, {topLeft.x, y});
        else
            copy({}, text.DrawColor());
    }
}

void SdlRenderer::ComposeGlyphs(std::uint64_t key, const SDL_Rect& clip, const std::string& line,
                                const std::vector<Color>& colors, const SdlTextureCache::Handle& texture,
                                int pixelSize, Vector2 topLeft) {
    TTF_Font* font = TextMeasure::Shared().Font(pixelSize);
    // Leaving before BeginGeometry means no geometry is left open.
    if (!font) return;
    float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    frame_.BeginGeometry(key, clip, texture.texture, texture.id);
    int left = 0;
    for (size_t g = 0; g + 1 < glyphStarts_.size(); ++g) {
        int right = 0;
        // Measures the line up to the end of this glyph instead of adding up single widths, so
        // that kerning between glyphs is counted.
        TTF_SizeUTF8(font, line.substr(0, glyphStarts_[g + 1]).c_str(), &right, nullptr);
        float x0 = static_cast<float>(left), x1 = static_cast<float>(std::min(right, texture.width));
        // Two triangles: upper left, upper right, lower right, then lower right, lower left, upper left.
        const Vector2 corners[kCornersPerGlyph] = {{x0, 0}, {x1, 0}, {x1, h}, {x1, h}, {x0, h}, {x0, 0}};
        for (size_t k = 0; k < kCornersPerGlyph; ++k) {
            Vector2 c = corners[k];
            // Corners have y 0 or h, so v is 0 or 1. A corner at x 30 of a 120 pixel texture gets
            // u 0.25.
            frame_.Vertex({{topLeft.x + c.x, topLeft.y + c.y},
                           ToSdl(colors[g * kCornersPerGlyph + k]),
                           {w > 0 ? c.x / w : 0, c.y > 0 ? 1.0f : 0.0f}});
        }
        // The next glyph begins where this one ended, so neighbouring quads leave no gap.
        left = right;
    }
    frame_.EndGeometry();
}

void SdlRenderer::ComposeGui(World& world) {
    // The font size is in logical pixels: 14 at a scale of 1.8 is 25.2, so 25.
    int pixelSize = std::max(1, static_cast<int>(std::lround(kGuiFontSize * box_.scale())));
    std::uint64_t part = 0;
    for (const GuiBox& box : world.gui().Boxes()) {
        // Gui rectangles count from the top-left corner of the logical screen.
        Rect logical{box.rect.x, box_.logicalHeight() - box.rect.y - box.rect.height, box.rect.width,
                     box.rect.height};
        // On a logical screen 600 high, a box at y 10 and 50 high has its lower edge at 540, and
        // this turns it back into a top edge 10 logical pixels down.
        Rect out = box_.ToOutput(logical);
        SDL_FRect r{out.x, out.y, out.width, out.height};
        // Each box takes three part numbers, for fill, outline and text, so the third box has 6, 7
        // and 8.
        frame_.Fill(Key(0, Channel::Gui, part++), viewport_, r, {20, 20, 28, 200}, SDL_BLENDMODE_BLEND);
        frame_.Outline(Key(0, Channel::Gui, part++), viewport_, r, {230, 230, 240, 255});
        SdlTextureCache::Handle text = textures_.ForText(box.text, pixelSize);
        // The text is centred on the box but clipped to the viewport, so a long one sticks out on
        // both sides.
        SDL_FRect dst{out.x + (out.width - text.width) * 0.5f, out.y + (out.height - text.height) * 0.5f,
                      static_cast<float>(text.width), static_cast<float>(text.height)};
        frame_.Copy(Key(0, Channel::Gui, part++), viewport_, text.texture, text.id, false, dst, 0,
                    SDL_FLIP_NONE, {255, 255, 255, 255});
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void SdlRenderer::Execute(const SdlDrawCommand& c, const SDL_Rect* within) {
    SDL_Rect clip = within ? Intersect(c.clip, *within) : c.clip;
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    switch (c.kind) {
    case SdlDrawCommand::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, c.blend);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(renderer_, &c.rect);
        break;
    case SdlDrawCommand::Kind::Outline:
        SDL_SetRenderDrawBlendMode(renderer_, c.blend);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderDrawRectF(renderer_, &c.rect);
        break;
    case SdlDrawCommand::Kind::Copy:
        // The blender is offered plain copies first. When it returns false, the SDL calls below
        // draw the copy.
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE &&
            blender_.Copy(c.texture, c.rect, c.color, c.blend, clip))
            break;
        // Colour, alpha and blend mode stay with the texture, and commands may share one, so they
        // are set before each copy SDL draws.
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.rect);
        else
            SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.rect, c.angle, nullptr, c.flip);
        break;
    case SdlDrawCommand::Kind::Geometry:
        if (blender_.Geometry(c.texture, frame_.vertices(c), static_cast<int>(c.vertexCount),
                              frame_.indices(c), static_cast<int>(c.indexCount), clip))
            break;
        // The vertices carry the colours.
        if (c.texture) {
            // Mods left by an earlier copy of the same texture would otherwise tint the vertex
            // colours.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(renderer_, c.texture, frame_.vertices(c), static_cast<int>(c.vertexCount),
                           frame_.indices(c), static_cast<int>(c.indexCount));
        break;
    }
}

void SdlRenderer::DrawComposed(bool partial) {
    // A partial draw needs the pixels of a valid earlier frame. Without one, the whole frame is
    // drawn even if partial was asked for.
    if (partial && drawnValid_) {
        const auto& commands = frame_.commands();
        // Within an area the commands keep their list order, so overlapping layers are painted
        // from back to front again.
        for (const SDL_Rect& area : damage_)
            for (size_t i = frame_.FirstVisibleIn(area); i < commands.size(); ++i)
                if (SDL_HasIntersection(&commands[i].bounds, &area)) Execute(commands[i], &area);
    } else {
        for (const SdlDrawCommand& c : frame_.commands())
            Execute(c, nullptr);
    }
    // The clip is renderer state and would cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The old frame's storage becomes frame_ and is cleared by the next Compose. Drawing twice
    // without composing in between would show the older frame.
    std::swap(frame_, drawn_);
    drawnValid_ = true;
}

void SdlRenderer::Draw(World& world) {
    Compose(world);
    DrawComposed(false);
}

void SdlRenderer::Invalidate() {
    drawnValid_ = false;
}

// The drawn frame is cleared along with the cache because its commands hold texture pointers. The
// composed frame may hold some too, so Compose must run before the next DrawComposed.
void SdlRenderer::Reset() {
    drawnValid_ = false;
    drawn_.Clear();
    textures_.Clear();
}

} // namespace engine
