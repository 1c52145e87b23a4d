#include "progress/MapLevel.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "ui/SoundBase.h"

namespace {

void ShowPart(const MapLevel::Part& part, bool shown) {
    if (part) part->SetActive(shown);
}

} // namespace

void MapLevel::Awake() {
    _originalScale = transform().localScale();
}

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    UpdateStars(isLocked ? 0 : starsCount);
    IsLocked = isLocked;
    ShowPart(Lock, isLocked);
}

void MapLevel::UpdateStars(int starsCount) {
    ShowPart(Star1, starsCount > 0);
    ShowPart(Star2, starsCount > 1);
    ShowPart(Star3, starsCount > 2);
    ShowPart(SolidStars0, starsCount == 0);
    ShowPart(SolidStars1, starsCount == 1);
    ShowPart(SolidStars2, starsCount == 2);
    ShowPart(SolidStars3, starsCount == 3);
}

void MapLevel::UpdateStarsType(StarsType starsType) {
    ShowPart(StarsHoster, starsType == StarsType::Separated);
    ShowPart(SolidStarsHoster, starsType == StarsType::Solid);
}

void MapLevel::Scale(float scaleValue) {
    transform().setLocalScale(_originalScale * scaleValue);
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (_isScaled) transform().setLocalScale(_originalScale);
}

void MapLevel::OnPointerEnter() {
    if (LevelsMap::GetIsClickEnabled()) Scale(OverScale);
}

void MapLevel::OnPointerExit() {
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::OnPointerDown() {
    if (LevelsMap::GetIsClickEnabled()) Scale(ClickScale);
}

void MapLevel::OnPointerClick() {
    StartCoroutine(SelectNextFrame());
}

engine::Routine MapLevel::SelectNextFrame() {
    co_await engine::NextFrame{};
    if (!LevelsMap::GetIsClickEnabled()) co_return;
    ResetScale();
    LevelsMap::OnLevelSelected(Number);
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
}

void MapLevel::OnDisable() {
    ResetScale();
    hovered_ = pressed_ = false;
}

bool MapLevel::Contains(engine::Vector2 worldPoint) const {
    engine::Vector2 offset = worldPoint - transform().position().xy();
    return std::abs(offset.x) <= HitHalfSize.x && std::abs(offset.y) <= HitHalfSize.y;
}

MapLevel::Pointer MapLevel::ReadPointer() const {
    const engine::Input& input = world().input();
    Pointer pointer;
    if (input.touchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        pointer.valid = true;
        pointer.screen = touch.position;
        pointer.pressed = touch.phase == engine::TouchPhase::Began;
        pointer.released = touch.phase == engine::TouchPhase::Ended;
        pointer.down = !pointer.released && touch.phase != engine::TouchPhase::Canceled;
        return pointer;
    }
    if (world().application().IsMobile()) return pointer;
    pointer.valid = true;
    pointer.screen = input.mousePosition();
    pointer.pressed = input.GetMouseButtonDown(0);
    pointer.released = input.GetMouseButtonUp(0);
    pointer.down = input.GetMouseButton(0);
    return pointer;
}

bool MapLevel::IsUnderPointer(engine::Vector2 screen) const {
    engine::Camera* camera = world().mainCamera();
    // A window in front of the map takes the pointer first.
    if (!camera || world().input().IsPointerOverUI(-1)) return false;
    return Contains(camera->ScreenToWorldPoint(engine::Vector3(screen)).xy());
}

void MapLevel::Update() {
    Pointer pointer = ReadPointer();
    if (!pointer.valid) return;
    bool over = IsUnderPointer(pointer.screen);
    if (over != hovered_) {
        hovered_ = over;
        if (over)
            OnPointerEnter();
        else
            OnPointerExit();
    }
    if (pointer.pressed && over) {
        pressed_ = true;
        pressScreen_ = pointer.screen;
        OnPointerDown();
    }
    if (pressed_ && (pointer.screen - pressScreen_).Magnitude() > TapSlop) {
        // The finger is dragging the map, not tapping the marker.
        pressed_ = false;
        ResetScale();
    }
    if (pointer.released) {
        bool tapped = pressed_ && over;
        pressed_ = false;
        if (tapped) OnPointerClick();
    }
}
