/*
 * Tracks whether the pointer is over the button and acts on release. The enter and exit handlers
 * keep overButton, which the release handler tests first; the raycast, the object name and the
 * game status must then agree before the controller changes the ball.
 */
#include "ui/ButtonMy.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiEventSystem.h"
#include "platform/UiGraphic.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"

void ButtonMy::OnPointerEnter(const engine::UiPointerEvent& e) {
    (void)e;
    overButton = true;
}

void ButtonMy::OnPointerExit(const engine::UiPointerEvent& e) {
    (void)e;
    overButton = false;
}

void ButtonMy::OnPointerUp(const engine::UiPointerEvent& e) {
    if (!overButton) return;
    if (OverOtherControl(e.position)) {
        engine::Log::Debug(gameObject().name() + ": released over another control");
        return;
    }
    GameEvent* events = GameEvent::Instance();
    if (gameObject().name() != kSwapName || !events || events->GameStatus() != GameState::Playing) return;
    if (mainscript* controller = mainscript::Instance()) controller->ChangeBall();
}

bool ButtonMy::OverOtherControl(engine::Vector2 screen) const {
    auto* events = world().FindObjectOfType<engine::UiEventSystem>();
    engine::UiGraphic* hit = events ? events->Raycast(screen) : nullptr;
    if (!hit) return false;
    // Climbs from the graphic that was hit, so a hit on a child of this button still counts as the
    // button itself.
    for (const engine::Transform* t = &hit->transform(); t; t = t->parent())
        if (t == &transform()) return false;
    return true;
}
