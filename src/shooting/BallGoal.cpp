/*
 * Ends a freed bubble's time on screen and pays out points. The flight is a coroutine that moves
 * the bubble itself and destroys it on arrival, so whoever starts it must leave the object to it.
 * Scoring adds to the shared total and raises the event first, and only then builds a short-lived
 * label tinted by the bubble's item kind.
 */
#include "shooting/Ball.h"

#include <string>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/MotionCurve.h"
#include "shooting/mainscript.h"

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kDipTime = 0.2f;
constexpr float kDipDepth = 1.0f;
// The loop outlasts the curves by 0.1 s, so the last position set before the bubble is destroyed
// lies past their final key.
constexpr float kFlightEnd = 0.6f;
constexpr float kTurnPerFrame = 10.0f;
constexpr float kPopupSeconds = 1.0f;

} // namespace

engine::Routine Ball::FlyToTarget() {
    engine::Vector3 start = transform().position();
    if (itemKind_ && itemKind_->itemType == ItemTypes::Cub) {
        if (mainscript* controller = mainscript::Instance())
            world().Instantiate(controller->cubPrefab, start);
        if (auto* picture = renderer()) picture->sprite = world().assets().LoadSprite("Sprites/cub_free");
    }
    // Without an icon both ends of the flight are the start, so the bubble just dips and comes
    // back.
    engine::Vector3 icon = start;
    if (engine::GameObject* targetIcon = world().Find("Target_Icon"))
        icon = targetIcon->transform().position();
    // Several cubs can be on their way at once; the count stops at the total.
    if (!LevelData::CheckTargetComplete()) LevelData::AddTargetCount(1);
    MotionCurve curveX({{0, start.x}, {kFlightSeconds, icon.x}});
    // From y = 2 the bubble passes 1 at 0.2 s and then heads for the icon, which it reaches at 0.5
    // s.
    MotionCurve curveY({{0, start.y}, {kDipTime, start.y - kDipDepth}, {kFlightSeconds, icon.y}});
    float startTime = world().time().time();
    float elapsed = 0;
    while (elapsed < kFlightEnd) {
        elapsed = world().time().time() - startTime;
        transform().setPosition({curveX.Evaluate(elapsed), curveY.Evaluate(elapsed), 0});
        // The step is not scaled by time: at 60 frames a second the flight makes about 36 of them,
        // 360 in all.
        transform().setRotation(transform().rotation() - kTurnPerFrame);
        co_await engine::WaitForEndOfFrame{};
    }
    world().Destroy(gameObject());
}

void Ball::PopupScore(int value, engine::Vector3 pos) {
    mainscript::score += value;
    OnScored.Raise(*this, value);
    // The points are already booked here, so a missing editor, canvas or prefab costs only the
    // label.
    if (!LevelEditorBase::THIS || !LevelEditorBase::THIS->showPopupScores) return;
    engine::GameObject* canvas = world().Find("CanvasScore");
    mainscript* controller = mainscript::Instance();
    if (!canvas || !controller) return;
    engine::GameObject* label = world().Instantiate(controller->popupScore, pos);
    if (!label) return;
    if (auto* text = label->GetComponentInChildren<engine::UiText>()) {
        text->text = std::to_string(value);
        text->color = GetScoreColor();
    }
    label->transform().SetParent(&canvas->transform(), true);
    // Set after parenting, because a local scale is relative to the canvas.
    label->transform().setLocalScale({1, 1, 1});
    world().Destroy(*label, kPopupSeconds);
}

// The first match wins, so the order of the tests matters: a GREEN item with TRIPLE gets the
// yellow tint, as that test comes before the green one.
engine::Color Ball::GetScoreColor() const {
    ItemColor colour = itemKind_ ? itemKind_->color : ItemColor::random;
    ItemTypes type = itemKind_ ? itemKind_->itemType : ItemTypes::Simple;
    Powerups power = itemKind_ ? itemKind_->powerUp : Powerups::NONE;
    if (colour == ItemColor::RED || type == ItemTypes::Extra) return engine::Color::FromBytes(255, 61, 130);
    if (colour == ItemColor::YELLOW || power == Powerups::TRIPLE)
        return engine::Color::FromBytes(254, 205, 36);
    if (colour == ItemColor::GREEN || power == Powerups::GROW) return engine::Color::FromBytes(25, 201, 27);
    if (type == ItemTypes::Breakable || colour == ItemColor::BLUE || power == Powerups::WATER)
        return engine::Color::FromBytes(41, 178, 255);
    if (colour == ItemColor::ORANGE) return engine::Color::FromBytes(255, 90, 4);
    if (colour == ItemColor::VIOLET) return engine::Color::FromBytes(193, 58, 196);
    if (power == Powerups::FIRE) return engine::Color::FromBytes(255, 90, 4);
    return engine::Color::FromBytes(255, 0, 0);
}
