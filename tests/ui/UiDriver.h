#pragma once
// Drives the user interface of a real scene as a player does: pointer clicks on elements and
// presses of the back key, each followed by the frames that carry them out.

#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"

namespace uitest {

inline void Seconds(engine::World& world, float seconds) {
    world.RunFrames(static_cast<int>(seconds * 60 + 0.5f));
}

/// Presses and releases the mouse on the middle of `element`.
inline void Click(engine::World& world, engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::UiRectTransform>();
    ASSERT_TRUE(rect) << element.name() << " is not on a canvas";
    engine::Vector2 point = rect->ScreenRect().center();
    world.input().MouseMove(point);
    world.Frame();
    world.input().MouseDown(point);
    world.Frame();
    world.input().MouseUp(point);
    world.RunFrames(2);
}

/// Clicks the element at `path` under `root`.
inline void Click(engine::World& world, engine::GameObject& root, const std::string& path) {
    engine::Transform* element = root.transform().Find(path);
    ASSERT_TRUE(element) << path << " under " << root.name();
    Click(world, element->gameObject());
}

/// One press of the back key (Escape), and the frame that reads it.
inline void PressBack(engine::World& world) {
    world.input().TapKey(engine::KeyCode::Escape);
    world.RunFrames(2);
}

inline bool Shown(const engine::Ref<engine::GameObject>& window) {
    return window && window->activeInHierarchy();
}

} // namespace uitest
