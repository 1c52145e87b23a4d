/*
 * Small building blocks for putting objects into a world: a hidden child, the sound and music
 * players, the game-state holder, the Enter key's helper, sprites and edge-held UI. The functions
 * keep no state of their own; each works on the world or object it is given.
 */
#include "app/SceneParts.h"

#include "platform/UiRectTransform.h"
#include "ui/MainButtonKey.h"

#include "platform/AudioSource.h"
#include "platform/SpriteRenderer.h"
#include "rules/GameEvent.h"
#include "ui/SoundBase.h"

engine::GameObject& HiddenChild(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.SetActive(false);
    return child;
}

void AddSoundPlayer(engine::World& world) {
    engine::GameObject& player = world.CreateGameObject("SoundBase");
    // Inactive while its parts are added, so SoundBase wakes with the AudioSource and its mixer
    // parameter in place.
    player.SetActive(false);
    player.AddComponent<engine::AudioSource>().mixerParameter = SoundBase::kMixerParameter;
    player.AddComponent<SoundBase>();
    player.SetActive(true);
}

void AddMusic(engine::World& world) {
    engine::GameObject& music = world.CreateGameObject("Music");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.loop = true;
    // Without the file the source stays, but with no clip and not started.
    if (world.assets().Resolve("Sounds/music", ".wav")) {
        source.clip = world.audio().LoadClip(world.assets(), "Sounds/music");
        // The loop plays from the start of each scene; the profile sets its volume.
        source.Play();
    }
}

void AddGameEvent(engine::World& world) {
    world.CreateGameObject("GameEvent").AddComponent<GameEvent>();
}

void SetSprite(engine::GameObject& object, const std::string& name, int order) {
    auto* picture = object.GetComponent<engine::SpriteRenderer>();
    // An existing renderer is reused, so a second call changes the picture instead of adding
    // another.
    if (!picture) picture = &object.AddComponent<engine::SpriteRenderer>();
    picture->sprite = object.world().assets().LoadSprite("Sprites/" + name);
    picture->sortingOrder = order;
}

void PlaceByNearerEdge(engine::UiRectTransform& rect, engine::Vector2 position) {
    constexpr float kHalfReferenceHeight = 480;
    // y = 400 goes to the top edge as 400 - 480 = -80; y = -400 goes to the bottom edge as +80.
    // Zero counts as top.
    float edge = position.y >= 0 ? 1.0f : 0.0f;
    rect.setAnchors({0.5f, edge}, {0.5f, edge});
    rect.setAnchoredPosition(
        {position.x, position.y + (edge > 0 ? -kHalfReferenceHeight : kHalfReferenceHeight)});
}

void AddMainButtonKey(engine::World& world) {
    world.CreateGameObject("MainButtonKey").AddComponent<MainButtonKey>();
}
