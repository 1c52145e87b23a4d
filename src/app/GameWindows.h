#pragma once
// The game scene's windows and banners: their looks, buttons and behaviours.

#include <functional>
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
class World;
} // namespace engine

/// Fills the windows under "CanvasMenu" and the banners under "Canvas" (both made by the game
/// scene before), gives both a canvas and adds the pause button on a canvas of its own.
void BuildGameWindows(engine::World& world);

// The building blocks of those windows, for windows filled elsewhere.

/// Stretches `window` over the screen, dims it and adds a panel of `panelSize` with a title ribbon
/// showing the text of `titleId`; returns the panel.
engine::GameObject& WindowFrame(engine::GameObject& window, const std::string& titleId,
                                engine::Vector2 panelSize);
/// An outlined, shadowed label of `text` on `parent`.
engine::UiText& WindowLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                            int size, engine::Vector2 position, engine::Vector2 box);
/// A picture of the sprite `sprite` on `parent` that lets taps through.
engine::UiImage& WindowPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               engine::Vector2 position, engine::Vector2 size);
/// A plain element of `size` at `position` on `parent`, to hang other parts on.
engine::GameObject& WindowElement(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size);
/// The window's close button in the corner of its panel.
engine::GameObject& WindowCloseButton(engine::GameObject& window, engine::GameObject& panel);
/// Fills the not-enough-gems window "Not enough coins".
void BuildNotEnoughGemsWindow(engine::GameObject& window);
/// A wide button on `parent` with the sprite `sprite` and the text of `textId` as its caption.
engine::GameObject& WindowTextButton(engine::GameObject& parent, const std::string& name,
                                     const std::string& sprite, const std::string& textId,
                                     engine::Vector2 position, std::function<void()> action);
