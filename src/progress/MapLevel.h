#pragma once
// One level marker on the map: its lock, its stars, and the pointer (hover, press, tap).

#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

enum class StarsType { Separated = 0, Solid = 1 };

class MapLevel : public engine::Behaviour {
public:
    using Part = engine::Ref<engine::GameObject>;

    int Number = 0;
    bool IsLocked = false;
    int StarsCount = 0;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;
    Part Lock;
    /// Where the character stands for this level (a waypoint of the path).
    Part PathPivot;
    /// Loaded when the character reaches this level; empty for none.
    std::string SceneName;
    Part StarsHoster, Star1, Star2, Star3;
    Part SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;
    /// Half extent around the marker that takes the pointer, in world units.
    engine::Vector2 HitHalfSize{0.5f, 0.5f};
    /// Screen pixels a press may travel and still count as a tap (more is a drag of the map).
    float TapSlop = 12.0f;

    /// Remembers the stars, shows them (none while locked) and the lock.
    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType starsType);
    /// Scales the marker by `scaleValue` relative to its scale at creation.
    void Scale(float scaleValue);
    /// Back to the scale at creation, once it was scaled.
    void ResetScale();

    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerDown();
    /// Press and release both on the marker: selects the level on the next frame.
    void OnPointerClick();

    /// True when a world point lies on the marker.
    bool Contains(engine::Vector2 worldPoint) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool IsUnderPointer(engine::Vector2 screen) const;
    engine::Routine SelectNextFrame();

    engine::Vector3 _originalScale{1, 1, 1};
    bool _isScaled = false;
    bool hovered_ = false;
    bool pressed_ = false;
    engine::Vector2 pressScreen_;
};
