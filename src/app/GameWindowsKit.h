#pragma once
// The building blocks every window of both scenes is made of, so that all windows share one
// look: a dimmed screen, a panel with a title ribbon, one close button in the panel's corner,
// outlined labels that shrink or wrap to stay inside their box, and buttons with captions.

#include <functional>
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
class UiImage;
class UiRectTransform;
class UiText;
} // namespace engine
class AnimationManager;

namespace windowkit {

using engine::GameObject;
using engine::Vector2;

inline constexpr Vector2 kPanelSize{460, 560};
inline constexpr Vector2 kButtonSize{260, 90};
inline constexpr Vector2 kHalfButton{190, 90};
/// Canvas orders: banners under the pause button under the windows.
inline constexpr int kBannerCanvasOrder = 50;
inline constexpr int kPauseCanvasOrder = 60;
inline constexpr int kWindowCanvasOrder = 100;

extern const engine::Color kCream;
extern const engine::Color kGold;
extern const engine::Color kInk;

/// The translation of a text id (the id itself while it has none).
std::string Text(const std::string& id);
/// The rectangle of a user-interface object, added when missing.
engine::UiRectTransform& Rect(GameObject& object);
/// A child element of `size` centred at `position` in its parent.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size);
/// The picture of the sprite "Sprites/<sprite>" on `object` itself (none for an empty name).
engine::UiImage& Picture(GameObject& object, const std::string& sprite);
/// A picture on a child of `parent` that lets taps through.
engine::UiImage& Picture(GameObject& parent, const std::string& name, const std::string& sprite,
                         Vector2 position, Vector2 size);
/// A white glyph icon ("icon_...") in the panel's ink colour, for the panel's light face.
engine::UiImage& Glyph(GameObject& parent, const std::string& name, const std::string& icon, Vector2 position,
                       float size);
/// An outlined, shadowed label of `text` that shrinks (down to half its size) and wraps to stay
/// inside `box`.
engine::UiText& Label(GameObject& parent, const std::string& name, const std::string& text, int size,
                      Vector2 position, Vector2 box, engine::Color color = kCream);
/// A button showing the sprite `sprite`.
GameObject& Button(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position,
                   Vector2 size, std::function<void()> action);
/// Titles and captions read best on one line: the label shrinks first (down to its smallest
/// size) and wraps only when one line would have to be smaller than that.
void PreferOneLine(engine::UiText& label);
/// A wide button with the text of `textId` as its caption and, when given, an icon: icon and
/// caption are centred on the button together.
GameObject& TextButton(GameObject& parent, const std::string& name, const std::string& sprite,
                       const std::string& textId, const std::string& icon, Vector2 position,
                       std::function<void()> action, Vector2 size = kButtonSize);
/// Keeps an icon and its label side by side as one group centred at `centreX`, `gap` apart,
/// for whatever the label says.
void CentreTogether(engine::UiImage& icon, engine::UiText& label, float gap, float centreX);
/// A round button with an icon.
GameObject& RoundButton(GameObject& parent, const std::string& name, const std::string& icon,
                        Vector2 position, float size, std::function<void()> action);

/// Calls an operation of the window's manager, if the window still exists.
std::function<void()> OnWindow(GameObject& window, void (AnimationManager::*operation)());
/// The window's manager, added when missing.
AnimationManager& Manage(GameObject& window);
/// The window closes (through its manager) when the back key is pressed while it is in front.
void CloseByBackKey(GameObject& window);

/// Stretches `window` over the screen, dims it and adds a plain panel of `panelSize` (the look
/// of a question); returns the panel.
GameObject& Panel(GameObject& window, Vector2 panelSize);
/// Stretches `window` over the screen, dims it and adds a panel of `panelSize` with a title
/// ribbon showing the text of `titleId` (nothing for an empty id); returns the panel.
GameObject& Frame(GameObject& window, const std::string& titleId, Vector2 panelSize = kPanelSize);
/// The title label of a panel made by Frame, or nullptr.
engine::UiText* Title(GameObject& panel);
/// The one close button of a panel made by Frame: in its upper right corner, closing the window.
GameObject& CloseButton(GameObject& window, GameObject& panel);
/// A dimmed cover over the whole window that catches stray taps.
void Dim(GameObject& window, engine::Color color);

/// A child by path, logged when missing.
GameObject* Child(GameObject& parent, const std::string& path);
/// Makes a window its parent's last child, so that it draws over the windows before it.
void BringToFront(GameObject& window, GameObject& parent);
/// Gives an object a canvas of that sorting order.
void GiveCanvas(GameObject& object, int order);

} // namespace windowkit
