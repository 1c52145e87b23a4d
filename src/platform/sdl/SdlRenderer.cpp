#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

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
#include "platform/sdl/SdlDrawOrder.h"

namespace engine {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
constexpr float kGuiFontSize = 14;
constexpr size_t kCornersPerGlyph = 6;

/// Byte offsets where each code point of a UTF-8 line starts, and the line's end.
std::vector<size_t> GlyphStarts(const std::string& line) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(line.size());
    return starts;
}

/// Colours of a line's glyph corners after the label's effects recoloured them; empty when
/// every corner keeps the label's colour (the usual case, drawn as one quad).
std::vector<Color> GlyphColors(const UiText& text, const std::string& line) {
    std::vector<UiShadow*> effects = text.gameObject().GetComponents<UiShadow>();
    if (effects.empty()) return {};
    Color own = text.DrawColor();
    std::vector<Color> colors((GlyphStarts(line).size() - 1) * kCornersPerGlyph, own);
    for (UiShadow* effect : effects)
        if (effect->enabled()) effect->ModifyVertexColors(colors);
    for (const Color& c : colors)
        if (!(c == own)) return colors;
    return {};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::Draw(World& world) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    box_ = SdlLetterbox::Fit(outputWidth, outputHeight, world.screen().width(), world.screen().height());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Camera* camera = world.mainCamera();
    Rect view = box_.viewport();
    SDL_Rect viewport{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y)),
                      static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    SDL_Color background = ToSdl(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &viewport);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Nothing is drawn into the bars.
    SDL_RenderSetClipRect(renderer_, &viewport);
    if (camera) {
        for (const SdlDrawItem& item : SdlDrawOrder::Collect(world)) {
            switch (item.kind) {
            case SdlDrawItem::Kind::Sprite:
                DrawSprite(*static_cast<SpriteRenderer*>(item.component), *camera);
                break;
            case SdlDrawItem::Kind::Line:
                DrawLine(*static_cast<LineRenderer*>(item.component), *camera);
                break;
            case SdlDrawItem::Kind::Particles:
                DrawParticles(*static_cast<ParticleSystem*>(item.component), *camera);
                break;
            }
        }
    }
    DrawUi(world);
    SDL_RenderSetClipRect(renderer_, &viewport);
    DrawGui(world);
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.EndFrame();
}

float SdlRenderer::PixelsPerUnit(const Camera& camera) const {
    return camera.orthographicSize > 0 ? box_.logicalHeight() / (2 * camera.orthographicSize) * box_.scale()
                                       : 0;
}

Vector2 SdlRenderer::Project(const Camera& camera, Vector3 world) const {
    return box_.ToOutput(camera.WorldToScreenPoint(world).xy());
}

void SdlRenderer::DrawTextureQuad(SDL_Texture* texture, Vector2 center, Vector2 size, float degrees,
                                  Color color, SDL_RendererFlip flip) {
    if (!texture || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (degrees == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, degrees, nullptr, flip);
}

void SdlRenderer::DrawSprite(const SpriteRenderer& sprite, const Camera& camera) {
    Vector2 size = sprite.WorldSize() * PixelsPerUnit(camera);
    int flip = SDL_FLIP_NONE;
    if (sprite.flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (sprite.flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    size = {std::fabs(size.x), std::fabs(size.y)};
    Vector2 center = Project(camera, sprite.transform().position());
    float degrees = sprite.transform().rotation();
    if (software_ && degrees == 0 && flip == SDL_FLIP_NONE) {
        int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
        Vector2 corner{std::round(center.x - w * 0.5f), std::round(center.y - h * 0.5f)};
        DrawTextureQuad(textures_.ForSpriteAt(sprite.sprite, w, h), corner + Vector2{w * 0.5f, h * 0.5f},
                        {static_cast<float>(w), static_cast<float>(h)}, 0, sprite.color, SDL_FLIP_NONE);
        return;
    }
    // Screen y points down, so a counter-clockwise world turn is a clockwise screen turn.
    DrawTextureQuad(textures_.ForSprite(sprite.sprite), center, size, -degrees, sprite.color,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawLine(const LineRenderer& line, const Camera& camera) {
    auto points = line.WorldPositions();
    if (points.size() < 2) return;
    float ppu = PixelsPerUnit(camera);
    vertices_.clear();
    std::vector<int> indices;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float t0 = static_cast<float>(i) / (points.size() - 1),
              t1 = static_cast<float>(i + 1) / (points.size() - 1);
        Vector2 a = Project(camera, points[i]), b = Project(camera, points[i + 1]);
        Vector2 normal = Vector2{-(b - a).y, (b - a).x}.Normalized();
        Vector2 na = normal * (line.WidthAt(t0) * ppu * 0.5f), nb = normal * (line.WidthAt(t1) * ppu * 0.5f);
        SDL_Color ca = ToSdl(line.ColorAt(t0)), cb = ToSdl(line.ColorAt(t1));
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{a.x + na.x, a.y + na.y}, ca, {0, 0}});
        vertices_.push_back({{a.x - na.x, a.y - na.y}, ca, {0, 0}});
        vertices_.push_back({{b.x + nb.x, b.y + nb.y}, cb, {0, 0}});
        vertices_.push_back({{b.x - nb.x, b.y - nb.y}, cb, {0, 0}});
        for (int k : {0, 1, 2, 1, 3, 2})
            indices.push_back(base + k);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DrawParticles(const ParticleSystem& particles, const Camera& camera) {
    SDL_Texture* texture = particles.sprite ? textures_.ForSprite(particles.sprite) : textures_.Dot();
    float ppu = PixelsPerUnit(camera);
    for (const Particle& p : particles.particles()) {
        float size = particles.CurrentSize(p) * ppu;
        DrawTextureQuad(texture, Project(camera, particles.WorldPosition(p)), {size, size}, 0,
                        particles.CurrentColor(p), SDL_FLIP_NONE);
    }
}

void SdlRenderer::SetClip(const UiDrawItem& item) {
    Rect view = box_.viewport();
    Rect clip = item.clipped ? box_.ToOutput(item.clip) : view;
    float x0 = std::max(clip.x, view.x), y0 = std::max(clip.y, view.y);
    float x1 = std::min(clip.xMax(), view.xMax()), y1 = std::min(clip.yMax(), view.yMax());
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
               std::max(0, static_cast<int>(std::ceil(x1 - x0))),
               std::max(0, static_cast<int>(std::ceil(y1 - y0)))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawUi(World& world) {
    for (const UiDrawItem& item : world.uiDrawList().ItemsToDraw()) {
        if (!item.visible) continue;
        SetClip(item);
        if (auto* image = dynamic_cast<const UiImage*>(item.graphic))
            DrawImage(*image, item);
        else if (auto* text = dynamic_cast<const UiText*>(item.graphic))
            DrawText(*text, item);
    }
}

void SdlRenderer::DrawImage(const UiImage& image, const UiDrawItem& item) {
    auto polygon = image.VisiblePolygon();
    if (polygon.size() < 3) return;
    Rect uvRect = image.DrawRect();
    const Transform& t = image.transform();
    UiCanvas* canvas = image.canvas();
    SDL_Texture* texture = textures_.ForSprite(image.sprite);
    std::vector<Vector2> points;
    for (Vector2 p : polygon) {
        Vector3 w = t.TransformPoint(Vector3(p));
        points.push_back(box_.ToOutput(canvas ? canvas->WorldToScreen(w) : w.xy()));
    }
    auto fan = [&](Vector2 offset, Color color) {
        SDL_Color c = ToSdl(color);
        vertices_.clear();
        std::vector<int> indices;
        for (size_t i = 0; i < polygon.size(); ++i) {
            float u = uvRect.width > 0 ? (polygon[i].x - uvRect.x) / uvRect.width : 0;
            float v = uvRect.height > 0 ? 1 - (polygon[i].y - uvRect.y) / uvRect.height : 0;
            vertices_.push_back({{points[i].x + offset.x, points[i].y + offset.y}, c, {u, v}});
        }
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
            for (int k : {0, i, i + 1})
                indices.push_back(k);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices.data(), static_cast<int>(indices.size()));
    };
    for (const UiEffectCopy& copy : item.effects)
        fan({copy.offset.x * box_.scale(), -copy.offset.y * box_.scale()}, copy.color);
    fan({}, image.DrawColor());
}

void SdlRenderer::DrawText(const UiText& text, const UiDrawItem& item) {
    UiText::Layout layout = text.ComputeLayout();
    if (layout.lines.empty()) return;
    float toOutput = item.screenScale * box_.scale();
    int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * toOutput)));
    const Transform& t = text.transform();
    UiCanvas* canvas = text.canvas();
    for (const UiText::Line& line : layout.lines) {
        auto texture = textures_.ForText(line.text, pixelSize);
        if (!texture.texture) continue;
        Vector3 w = t.TransformPoint(Vector3(line.topLeft));
        Vector2 topLeft = box_.ToOutput(canvas ? canvas->WorldToScreen(w) : w.xy());
        // The line box is one line height tall; the glyphs sit at its top like the font's own box.
        float lineBox = layout.lineHeight * toOutput;
        float y = topLeft.y + std::max(0.0f, (lineBox - texture.height) * 0.5f);
        auto draw = [&](Vector2 offset, Color color) {
            SDL_Color c = ToSdl(color);
            SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture.texture, c.a);
            SDL_FRect dst{topLeft.x + offset.x, y + offset.y, static_cast<float>(texture.width),
                          static_cast<float>(texture.height)};
            SDL_RenderCopyF(renderer_, texture.texture, nullptr, &dst);
        };
        for (const UiEffectCopy& copy : item.effects)
            draw({copy.offset.x * box_.scale(), -copy.offset.y * box_.scale()}, copy.color);
        std::vector<Color> colors = GlyphColors(text, line.text);
        if (colors.empty())
            draw({}, text.DrawColor());
        else
            DrawGlyphs(line.text, colors, texture, pixelSize, {topLeft.x, y});
    }
}

void SdlRenderer::DrawGlyphs(const std::string& line, const std::vector<Color>& colors,
                             const SdlTextureCache::Text& texture, int pixelSize, Vector2 topLeft) {
    TTF_Font* font = TextMeasure::Shared().Font(pixelSize);
    if (!font) return;
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    std::vector<size_t> starts = GlyphStarts(line);
    vertices_.clear();
    int left = 0;
    for (size_t g = 0; g + 1 < starts.size(); ++g) {
        int right = 0;
        TTF_SizeUTF8(font, line.substr(0, starts[g + 1]).c_str(), &right, nullptr);
        float x0 = static_cast<float>(left), x1 = static_cast<float>(std::min(right, texture.width));
        // Two triangles: upper left, upper right, lower right, then lower right, lower left, upper left.
        const Vector2 corners[kCornersPerGlyph] = {{x0, 0}, {x1, 0}, {x1, h}, {x1, h}, {x0, h}, {x0, 0}};
        for (size_t k = 0; k < kCornersPerGlyph; ++k) {
            Vector2 c = corners[k];
            vertices_.push_back({{topLeft.x + c.x, topLeft.y + c.y},
                                 ToSdl(colors[g * kCornersPerGlyph + k]),
                                 {w > 0 ? c.x / w : 0, c.y > 0 ? 1.0f : 0.0f}});
        }
        left = right;
    }
    SDL_RenderGeometry(renderer_, texture.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

void SdlRenderer::DrawGui(World& world) {
    int pixelSize = std::max(1, static_cast<int>(std::lround(kGuiFontSize * box_.scale())));
    for (const GuiBox& box : world.gui().Boxes()) {
        // Gui rectangles count from the top-left corner of the logical screen.
        Rect logical{box.rect.x, box_.logicalHeight() - box.rect.y - box.rect.height, box.rect.width,
                     box.rect.height};
        Rect out = box_.ToOutput(logical);
        SDL_FRect r{out.x, out.y, out.width, out.height};
        SDL_SetRenderDrawColor(renderer_, 20, 20, 28, 200);
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawColor(renderer_, 230, 230, 240, 255);
        SDL_RenderDrawRectF(renderer_, &r);
        auto text = textures_.ForText(box.text, pixelSize);
        if (!text.texture) continue;
        SDL_SetTextureColorMod(text.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(text.texture, 255);
        SDL_FRect dst{out.x + (out.width - text.width) * 0.5f, out.y + (out.height - text.height) * 0.5f,
                      static_cast<float>(text.width), static_cast<float>(text.height)};
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    }
}

} // namespace engine
