#pragma once
// A player's click, through the real input: the pointer moves onto a control, goes down, comes up.

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace pointer {

inline void Tap(engine::World& world, engine::Vector2 screen) {
    world.input().MouseMove(screen);
    world.Frame();
    world.input().MouseDown(screen);
    world.Frame();
    world.input().MouseUp(screen);
    world.RunFrames(3);
}

inline void Click(engine::World& world, engine::GameObject& control) {
    Tap(world, control.GetComponent<engine::UiRectTransform>()->ScreenRect().center());
}

} // namespace pointer
