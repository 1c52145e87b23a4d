#pragma once
// The root of a user interface. Its rectangle covers the screen in canvas units: with
// ScaleWithScreenSize a canvas unit is the screen scaled against a reference resolution, either
// expanded so that the whole reference fits on the screen (the default: nothing laid out for the
// reference leaves a screen of another shape) or matching its width, its height or a blend. An overlay canvas
// lives in screen pixels; a camera canvas sits in front of the main camera, so its elements have positions in
// world units.

#include <cstdint>
#include <optional>

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/Math.h"

namespace engine {

class UiRectTransform;

enum class UiRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class UiScreenMatchMode { Expand, MatchWidthOrHeight };

class UiCanvas : public Behaviour {
public:
    UiRenderMode renderMode = UiRenderMode::ScreenSpaceOverlay;
    UiScaleMode scaleMode = UiScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{540, 960};
    UiScreenMatchMode screenMatchMode = UiScreenMatchMode::Expand;
    /// With MatchWidthOrHeight: 0 matches the width, 1 the height; in between blends the two.
    float matchWidthOrHeight = 0.5f;
    /// Screen pixels per canvas unit with ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    /// Canvases draw from low to high order (creation order breaks ties).
    int sortingOrder = 0;
    /// Distance of a camera canvas in front of the camera.
    float planeDistance = 10.0f;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Size of the canvas rectangle in canvas units for the screen as it is now.
    Vector2 Size() const;
    /// Size of the canvas rectangle as last placed by Refresh (what its elements lay out in).
    Vector2 PlacedSize() const { return placedSize_; }
    /// Places the canvas over the screen (or camera) as it is now; cheap when nothing changed.
    void Refresh();
    /// A world point of this canvas in screen pixels (lower-left origin).
    Vector2 WorldToScreen(Vector3 world) const;
    /// WorldToScreen with the camera read once, for many points; without a canvas (or a camera
    /// to project through) a point's x and y are its screen pixels.
    struct ScreenMap {
        bool projected = false;
        Camera::Projection projection;
        Vector2 operator()(Vector3 world) const {
            return projected ? projection.ToScreen(world).xy() : world.xy();
        }
    };
    ScreenMap ScreenMapping() const;
    /// A screen point on the canvas plane in world coordinates.
    Vector3 ScreenToWorld(Vector2 screen) const;
    /// True for a canvas that has no canvas above it.
    bool IsRoot() const;

protected:
    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    /// What placing the canvas reads, beyond its own transform and the camera's.
    struct Placing {
        UiRenderMode renderMode;
        UiScaleMode scaleMode;
        Vector2 referenceResolution;
        UiScreenMatchMode screenMatchMode;
        float matchWidthOrHeight;
        float constantScaleFactor;
        float planeDistance;
        int screenWidth;
        int screenHeight;
        const Camera* camera;
        float cameraSize;
        bool operator==(const Placing&) const = default;
    };
    Placing CurrentPlacing() const;
    Camera* ViewCamera() const;
    void Resize(Vector2 size);

    Vector2 placedSize_{540, 960};
    /// What the canvas was last placed by, and the world's transform version then.
    std::optional<Placing> placedFor_;
    std::uint64_t placedAt_ = 0;
};

} // namespace engine
