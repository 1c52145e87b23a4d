#pragma once
// Pieces both scenes are made of.

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace engine {
class UiRectTransform;
}

/// Adds a behaviour to a fresh object and sets it up before it wakes.
template <class T>
T& AddConfigured(engine::World& world, const std::string& name, const std::function<void(T&)>& configure = {},
                 engine::Transform* parent = nullptr) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.SetActive(false);
    T& behaviour = object.AddComponent<T>();
    if (configure) configure(behaviour);
    object.SetActive(true);
    return behaviour;
}

/// A hidden child object (a window or a banner).
engine::GameObject& HiddenChild(engine::World& world, engine::GameObject& parent, const std::string& name);
/// The sound-effect player; a second one removes itself.
void AddSoundPlayer(engine::World& world);
/// The music source "Music".
void AddMusic(engine::World& world);
/// The game-state holder.
void AddGameEvent(engine::World& world);
/// Enter pressing the main button of the frontmost window.
void AddMainButtonKey(engine::World& world);
/// A sprite by name ("Sprites/<name>"); a missing picture is only a warning.
void SetSprite(engine::GameObject& object, const std::string& name, int order = 0);
/// Places an element of a screen-wide canvas by its centre's place on the 540 x 960 reference
/// screen, held to the nearer of the top and bottom edges: on a taller screen it keeps its
/// distance to that edge, as the scene's objects at the top and the bottom do.
void PlaceByNearerEdge(engine::UiRectTransform& rect, engine::Vector2 position);
