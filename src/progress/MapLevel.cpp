/*
 * Shows a level's state by switching child objects on and off, and turns raw pointer frames into
 * hover, press and tap. Update polls the pointer, compares it with the remembered hover and press
 * flags, and calls the OnPointer methods itself. Those change only the scale, except for a tap,
 * which starts a coroutine that reports the level to LevelsMap a frame later. Awake has to run
 * before any scaling, since every scale is worked out from the size it stores.
 */
#include "progress/MapLevel.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapPointer.h"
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
    // Only the display drops to zero for a locked level; StarsCount keeps the real number.
    UpdateStars(isLocked ? 0 : starsCount);
    IsLocked = isLocked;
    ShowPart(Lock, isLocked);
}

void MapLevel::UpdateStars(int starsCount) {
    // Separate stars add up while one solid picture matches exactly: a count of 2 shows Star1,
    // Star2 and SolidStars2.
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
    // Multiplies the stored size, not the current one, so hover followed by press gives 0.95 of
    // the original rather than 1.05 times 0.95.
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
    // Asked after the wait, so clicks that were switched off in the meantime cancel the selection.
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

bool MapLevel::IsUnderPointer(engine::Vector2 screen) const {
    engine::Camera* camera = world().mainCamera();
    if (!camera || !Contains(camera->ScreenToWorldPoint(engine::Vector3(screen)).xy())) return false;
    // A window in front of the map takes the pointer first (asked last: it walks the interface).
    return !world().input().IsPointerOverUI(-1);
}

void MapLevel::Update() {
    const MapPointer pointer = MapPointer::Read(world());
    if (!pointer.valid) return;
    bool over = IsUnderPointer(pointer.position);
    // Comparing with the last frame makes enter and exit fire once per change instead of every
    // frame.
    if (over != hovered_) {
        hovered_ = over;
        if (over)
            OnPointerEnter();
        else
            OnPointerExit();
    }
    if (pointer.Pressed() && over) {
        pressed_ = true;
        pressScreen_ = pointer.position;
        OnPointerDown();
    }
    if (pressed_ && (pointer.position - pressScreen_).Magnitude() > TapSlop) {
        // The finger is dragging the map, not tapping the marker.
        pressed_ = false;
        ResetScale();
    }
    if (pointer.Released()) {
        // Read before the flag is cleared. The drag check above has already run, so a release
        // beyond TapSlop is no tap.
        bool tapped = pressed_ && over;
        pressed_ = false;
        if (tapped) OnPointerClick();
    }
}
