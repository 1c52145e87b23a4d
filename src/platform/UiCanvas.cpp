/*
 * Fits a root canvas to the screen or to the main camera's view, and converts points between world
 * and screen. Refresh does the fitting: it compares a snapshot of its inputs with the last one,
 * resizes the rectangle if its size in canvas units changed, then sets position, scale and
 * rotation. World-space and nested canvases stay where they are.
 */
#include "platform/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UiEventSystem.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace engine {

void UiCanvas::Awake() {
    if (!GetComponent<UiRectTransform>()) gameObject().AddComponent<UiRectTransform>();
    if (!world().FindObjectOfType<UiEventSystem>())
        world().CreateGameObject("EventSystem").AddComponent<UiEventSystem>();
    // Recorded before Refresh, which then finds the size unchanged and does not call Resize.
    placedSize_ = Size();
    Refresh();
}

bool UiCanvas::IsRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<UiCanvas>()) return false;
    return true;
}

float UiCanvas::ScaleFactor() const {
    if (scaleMode == UiScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0)
        return constantScaleFactor;
    const Screen& screen = world().screen();
    float byWidth = static_cast<float>(screen.width()) / referenceResolution.x;
    float byHeight = static_cast<float>(screen.height()) / referenceResolution.y;
    // The smaller ratio wins: 1080x1200 against 540x960 gives 2 and 1.25, so the scale is 1.25 and
    // the canvas 864x960, which still holds the whole reference.
    if (screenMatchMode == UiScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    float logWidth = std::log2(byWidth);
    float logHeight = std::log2(byHeight);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at an even blend give 1, where a
    // plain average would give 1.25.
    return std::exp2(LerpF(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

Vector2 UiCanvas::Size() const {
    if (renderMode == UiRenderMode::WorldSpace) {
        auto* rect = GetComponent<UiRectTransform>();
        return rect ? rect->sizeDelta() : Vector2{};
    }
    float scale = ScaleFactor();
    const Screen& screen = world().screen();
    return scale > 0 ? Vector2{screen.width() / scale, screen.height() / scale} : Vector2{};
}

Camera* UiCanvas::ViewCamera() const {
    return renderMode == UiRenderMode::ScreenSpaceOverlay ? nullptr : world().mainCamera();
}

UiCanvas::Placing UiCanvas::CurrentPlacing() const {
    const Screen& screen = world().screen();
    Camera* camera = ViewCamera();
    return {renderMode,
            scaleMode,
            referenceResolution,
            screenMatchMode,
            matchWidthOrHeight,
            constantScaleFactor,
            planeDistance,
            screen.width(),
            screen.height(),
            camera,
            camera ? camera->orthographicSize : 0};
}

void UiCanvas::Refresh() {
    if (renderMode == UiRenderMode::WorldSpace || !IsRoot()) return;
    // Nothing it is placed by changed: it stands where the last call put it.
    Placing now = CurrentPlacing();
    // The snapshot holds just the camera's pointer and zoom, so camera movement is checked
    // separately.
    if (placedFor_ && now == *placedFor_ && !transform().ChangedSince(placedAt_) &&
        !(now.camera && now.camera->transform().ChangedSince(placedAt_)))
        return;
    Vector2 size = Size();
    if (size != placedSize_) Resize(size);
    const Screen& screen = world().screen();
    Vector3 position{screen.width() * 0.5f, screen.height() * 0.5f, 0};
    float scale = ScaleFactor();
    Camera* camera = ViewCamera();
    if (renderMode == UiRenderMode::ScreenSpaceCamera && camera && screen.height() > 0) {
        position = camera->transform().position() + Vector3{0, 0, planeDistance};
        // Turns pixels into world units: at orthographic size 5, height 1920 and scale 2, a canvas
        // unit becomes 20/1920 world units, and the canvas's 960 units span the view's height of
        // 10.
        scale *= 2 * camera->orthographicSize / static_cast<float>(screen.height());
    }
    Transform& t = transform();
    if (t.position() != position) t.setPosition(position);
    if (t.localScale() != Vector3{scale, scale, 1}) t.setLocalScale({scale, scale, 1});
    if (t.rotation() != 0) t.setRotation(0);
    placedFor_ = now;
    // Read after the setters above, so that the canvas's own placing does not count as a change at
    // the next Refresh.
    placedAt_ = world().transformVersion();
}

void UiCanvas::Resize(Vector2 size) {
    // Children keep their place relative to their anchors when the canvas changes size.
    auto rects = gameObject().GetComponentsInChildren<UiRectTransform>(true);
    // Read before placedSize_ changes, as elements lay out in the placed size; the loop at the end
    // writes the same values back against the new one.
    std::vector<Vector2> anchored;
    anchored.reserve(rects.size());
    for (UiRectTransform* r : rects)
        anchored.push_back(r->anchoredPosition());
    placedSize_ = size;
    world().NoteUiShapeChanged(transform());
    // The interface's list visits this branch again.
    transform().NoteDrawingChanged();
    for (size_t i = 0; i < rects.size(); ++i)
        if (&rects[i]->gameObject() != &gameObject()) rects[i]->setAnchoredPosition(anchored[i]);
}

Vector2 UiCanvas::WorldToScreen(Vector3 world) const {
    return ScreenMapping()(world);
}

UiCanvas::ScreenMap UiCanvas::ScreenMapping() const {
    if (renderMode == UiRenderMode::ScreenSpaceOverlay) return {};
    if (Camera* camera = world().mainCamera()) return {true, camera->ScreenProjection()};
    return {};
}

Vector3 UiCanvas::ScreenToWorld(Vector2 screen) const {
    if (renderMode == UiRenderMode::ScreenSpaceOverlay) return Vector3(screen);
    if (Camera* camera = world().mainCamera()) {
        Vector3 p = camera->ScreenToWorldPoint(Vector3(screen));
        // The canvas's own z replaces the camera's result, which puts the point on the canvas
        // plane.
        return {p.x, p.y, transform().position().z};
    }
    return Vector3(screen);
}

} // namespace engine
