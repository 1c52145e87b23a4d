#pragma once
// The windows of both scenes: their looks, buttons and behaviours, filled by object name.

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

/// Fills every child window of `menu` that has a builder for its name; each child is stretched
/// over the screen, gets its manager and, where it makes sense, closes by the back key.
void BuildWindowsOf(engine::GameObject& menu);

/// Opens a window of the running scene by its name, as a developer shortcut (screenshots):
/// "Help" opens help, the state windows of a level go through their state. False when the scene
/// has no such window.
bool OpenWindowByName(engine::World& world, const std::string& name);

// The kit's building blocks (GameWindowsKit.h) under the names the boost windows use.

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
/// A wide button on `parent` with the sprite `sprite` and the text of `textId` as its caption,
/// and the icon `icon` beside the caption when given.
engine::GameObject& WindowTextButton(engine::GameObject& parent, const std::string& name,
                                     const std::string& sprite, const std::string& textId,
                                     engine::Vector2 position, std::function<void()> action,
                                     const std::string& icon = "");
