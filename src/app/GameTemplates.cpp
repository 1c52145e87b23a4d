/*
 * Builds the objects that are looked up by key while a level is set up or played: bubbles, cells,
 * goal tokens, cubs, aiming dots, score labels and particle effects. RegisterGameTemplates pairs
 * each key with a builder function, which receives a root object and fills it with components,
 * children and settings. The shared helpers PictureChild, Particles and Burst do the repeated
 * setup, and the builders then override what differs. Short-lived effects also schedule their own
 * removal. Assets, and for the goal token the goal icon, are reached through the root's world.
 */
#include "app/GameTemplates.h"
#include "board/Layers.h"

#include <algorithm>

#include "board/Square.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiOutline.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/BeginLeafAnimation.h"
#include "rules/Cub.h"
#include "rules/SmoothMove.h"
#include "shooting/Ball.h"
#include "shooting/ColorManager.h"
#include "shooting/ColourSymbol.h"
#include "shooting/LinePoint.h"
#include "shooting/bouncer.h"
#include "ui/SoundParticle.h"

namespace {

// The renderer gets an order but no sprite here, so the bubble's look has to be set after
// building. Both colliders are triggers: the circle is 0.6 across, the box slightly larger at
// 0.65.
void BuildBubble(engine::GameObject& root) {
    root.setTag("Ball");
    root.setLayer(Layers::Ball);
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sortingOrder = 1;
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.setIsTrigger(true);
    circle.setRadius(0.3f);
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.setIsTrigger(true);
    box.setSize({0.65f, 0.65f});
    auto& ball = root.AddComponent<Ball>();
    ball.sprForTriple = root.world().assets().LoadSprite("Sprites/ball_triple");
    ball.boosts = {root.world().assets().LoadSprite("Sprites/ball_rainbow_boost")};
    root.AddComponent<bouncer>();
    root.AddComponent<ColorManager>();
    ColourSymbol::AddToBubble(root);
}

void BuildCell(engine::GameObject& root) {
    // LayerContacts in GameScene.cpp switches off contacts between this layer and the shot and
    // falling layers. A cell on another layer would meet passing bubbles again.
    root.setLayer(Layers::Mesh);
    root.setTag("Mesh");
    // Before the Square, which takes the area when it wakes. Half the pitch: a cell's area must
    // not reach the bubbles of the cells around it, or it takes one of them for its own.
    auto& area = root.AddComponent<engine::BoxCollider2D>();
    area.setIsTrigger(true);
    // Eleven columns from x = -3.35 with the middle one at 0 give a pitch of 0.67. The area
    // reaches 0.25 from its centre, while the 0.65 box of the bubble beside it begins at 0.67 -
    // 0.325 = 0.345.
    area.setSize({0.5f, 0.5f});
    root.AddComponent<Square>();
}

void BuildTargetStar(engine::GameObject& root) {
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sprite = root.world().assets().LoadSprite("Sprites/star");
    picture.sortingOrder = 30;
    root.transform().setLocalScale({0.5f, 0.5f, 1});
    // The token flies to the goal icon and counts there.
    auto& token = root.AddComponent<SmoothMove>();
    // Found by the name that GoalIcon gives the icon, so the two strings must match. The position
    // is read once, during building; without an icon targetPos keeps its default.
    if (engine::GameObject* icon = root.world().Find("Target_Icon"))
        token.targetPos = icon->transform().position();
}

// The position is relative to the parent, and the sprite name goes without its folder. Returning
// the child lets a caller hang further pictures on it.
engine::GameObject& PictureChild(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, engine::Vector3 local) {
    engine::GameObject& child = parent.world().CreateGameObject(name, &parent.transform());
    child.transform().setLocalPosition(local);
    child.AddComponent<engine::SpriteRenderer>().sprite =
        parent.world().assets().LoadSprite("Sprites/" + sprite);
    return child;
}

// A freed cub under its parachute; the shadow shows once it has landed, with a soft knock.
void BuildCub(engine::GameObject& root) {
    auto& sounds = root.AddComponent<SoundParticle>();
    // The handler outlives this function, so it holds a reference that it tests before use and
    // does nothing once that is empty.
    root.AddComponent<engine::Animator>().OnTrigger("idle", [sounds = engine::Ref<SoundParticle>(sounds)] {
        if (sounds) sounds->Hit();
    });
    engine::GameObject& figure = PictureChild(root, "Figure", "cub_figure", {0, 0, 0});
    // Hangs on the figure, so it follows the figure's movement, while the shadow hangs on the root
    // and does not.
    engine::GameObject& parachute = PictureChild(figure, "Parachute", "parachute", {0, 0.6f, 0});
    engine::GameObject& shadow = PictureChild(root, "Shadow", "shadow", {0, -0.35f, 0});
    shadow.SetActive(false);
    auto& cub = root.AddComponent<Cub>();
    cub.parachute = &parachute;
    cub.shadow = &shadow;
}

// The points of one bubble: they rise from it and fade out over the label's second of life.
void BuildPopupScore(engine::GameObject& root) {
    engine::GameObject& label = root.world().CreateGameObject("Text", &root.transform());
    auto& text = label.AddComponent<engine::UiText>();
    text.fontSize = 28;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.raycastTarget = false;
    auto& outline = label.AddComponent<engine::UiOutline>();
    outline.effectColor = {0.15f, 0.08f, 0.04f, 0.85f};
    outline.effectDistance = {1.5f, -1.5f};
    auto& rise = root.AddComponent<engine::Animation>();
    rise.AddClip({.name = "rise",
                  .length = 1.0f,
                  .loop = false,
                  .sample =
                      [](float time, engine::GameObject& popup) {
                          // The clip moves the label and not the root, which leaves the root's
                          // position to whoever places the popup. The label must stay the first
                          // child, or the clip would move the wrong object.
                          engine::Transform* child = popup.transform().GetChild(0);
                          if (!child) return;
                          child->setLocalPosition({0, 45 * time, 0});
                          // The clamp keeps the text opaque until 0.375 s, where 1.6 - 0.6 = 1. At
                          // 0.5 s alpha is 0.8, and it reaches 0 exactly at the clip's end.
                          if (auto* shown = child->gameObject().GetComponent<engine::UiText>())
                              shown->color.a = std::clamp(1.6f - 1.6f * time, 0.0f, 1.0f);
                      },
                  .events = {}});
    rise.Play();
}

// Sets only the sprite; everything a caller does not assign stays at the component's defaults.
engine::ParticleSystem& Particles(engine::GameObject& root, const char* sprite) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.sprite = root.world().assets().LoadSprite(std::string("Sprites/") + sprite);
    return particles;
}

/// A one-off burst.
engine::ParticleSystem& Burst(engine::GameObject& root, const char* sprite, int count, float lifetime) {
    auto& particles = Particles(root, sprite);
    particles.looping = false;
    particles.duration = 0.1f;
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    // Lifetimes spread between 60 and 100 percent of the given value, so 0.45 gives 0.27 to 0.45
    // s. A delayed destroy has to wait at least the full value.
    particles.startLifetime = {lifetime * 0.6f, lifetime};
    return particles;
}

// The pop of a bubble: a ring that widens and fades, and a few sparkles flying off.
void BuildBubbleExplosion(engine::GameObject& root) {
    auto& ring = Burst(root, "popup_bubble", 1, 0.25f);
    // Replaces the spread set by Burst, so the single ring has a fixed life.
    ring.startLifetime = {0.25f, 0.25f};
    ring.startSpeed = {0.0f, 0.0f};
    ring.startSize = {0.55f, 0.55f};
    // At age 1 the factor is 1.8, which takes the ring from 0.55 to 0.99, and its alpha is then 0.
    ring.sizeOverLifetime = [](float age) { return 1 + age * 0.8f; };
    ring.colorOverLifetime = [](float age) { return engine::Color{1, 1, 1, 1 - age}; };
    ring.sortingOrder = 60;
    engine::GameObject& sparkObject = root.world().CreateGameObject("sparkles", &root.transform());
    auto& sparkles = Burst(sparkObject, "particle_circle", 8, 0.45f);
    sparkles.shape = engine::ParticleShape::Circle;
    sparkles.startSpeed = {1.5f, 3.0f};
    sparkles.startSize = {0.08f, 0.16f};
    sparkles.sizeOverLifetime = [](float age) { return 1 - age; };
    sparkles.sortingOrder = 61;
    // Longer than the longest sparkle, 0.45 s. Raising that lifetime above 0.5 would cut sparkles
    // off in flight.
    root.world().Destroy(root, 0.5f);
}

// A dot of the aiming guide, with its boost glow behind it.
void BuildLinePoint(engine::GameObject& root) {
    engine::World& world = root.world();
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sprite = world.assets().LoadSprite("Sprites/aim_dot");
    picture.sortingOrder = 40;
    // Big enough to read as a dotted line at phone size.
    root.transform().setLocalScale({1.6f, 1.6f, 1});
    engine::GameObject& glow = world.CreateGameObject("light", &root.transform());
    auto& glowPicture = glow.AddComponent<engine::SpriteRenderer>();
    glowPicture.sprite = world.assets().LoadSprite("Sprites/aim_glow");
    // One below the dot's 40, which keeps the glow behind it. As a child of the scaled root the
    // glow is enlarged 1.6 times too.
    glowPicture.sortingOrder = 39;
    glow.SetActive(false);
    root.AddComponent<LinePoint>().light = &glow;
}

// Forty sparks burst at once in colours between yellow and red-orange and live 0.48 to 0.8 s, so
// the removal after one second comes when they have all gone.
void BuildAfterFireBall(engine::GameObject& root) {
    auto& sparks = Burst(root, "particle_spark", 40, 0.8f);
    sparks.shape = engine::ParticleShape::Circle;
    sparks.startSpeed = {2.0f, 5.0f};
    sparks.startSize = {0.15f, 0.35f};
    sparks.startColor = {engine::Color::FromBytes(255, 200, 60), engine::Color::FromBytes(255, 90, 20)};
    sparks.sizeOverLifetime = [](float age) { return 1 - age; };
    root.world().Destroy(root, 1.0f);
}

// One flame of the area blast. The blast removes its flames when it ends; a blast without a
// completion leaves them, so they also burn out on their own.
void BuildFlame(engine::GameObject& root) {
    auto& flame = Burst(root, "flame", 6, 0.6f);
    // Turns the one-off burst into a lasting flame: the six initial particles stay and twelve a
    // second are added.
    flame.looping = true;
    flame.duration = 1.0f;
    flame.rateOverTime = 12;
    flame.startSpeed = {0.5f, 1.5f};
    flame.startSize = {0.4f, 0.7f};
    flame.sizeOverLifetime = [](float age) { return 1 - age * 0.7f; };
    flame.colorOverLifetime = [](float age) { return engine::Color{1, 1, 1, 1 - age}; };
    // A looping emitter does not finish by itself, so this sets the upper limit. A blast meant to
    // last over two seconds would need a longer delay here.
    root.world().Destroy(root, 2.0f);
}

void BuildLeaf(engine::GameObject& root) {
    auto& picture = root.AddComponent<engine::SpriteRenderer>();
    picture.sprite = root.world().assets().LoadSprite("Sprites/particle_leaf");
    picture.sortingOrder = 21;
    auto& growth = root.AddComponent<engine::Animation>();
    engine::AnimationClip grow;
    grow.name = "leaf_grow";
    grow.length = 0.25f;
    grow.sample = [](float time, engine::GameObject& leaf) {
        // Grows evenly from 0 to 1.5, passing 0.75 at 0.125 s; the clamp holds 1.5 for later
        // times. The 0.25 must equal the clip's length.
        float s = 1.5f * engine::Clamp01(time / 0.25f);
        leaf.transform().setLocalScale({s, s, 1});
    };
    // A leaf that has grown to its size rustles.
    grow.events.push_back(
        {grow.length, [sounds = engine::Ref<SoundParticle>(root.AddComponent<SoundParticle>())] {
             if (sounds) sounds->Stop();
         }});
    // The clip is moved away here, so its sample and events have to be complete before this line.
    // Unlike BuildPopupScore, this builder does not play its clip.
    growth.AddClip(std::move(grow));
    root.AddComponent<BeginLeafAnimation>();
}

// Eight drops at once plus 30 a second for 0.3 s make about 17. No removal is scheduled here, so
// that is left to the code that uses the splash.
void BuildSplash(engine::GameObject& root) {
    auto& drops = Particles(root, "particle_splash");
    drops.looping = false;
    drops.duration = 0.3f;
    drops.rateOverTime = 30;
    drops.bursts = {{0, 8}};
    drops.startLifetime = {0.3f, 0.6f};
    drops.startSpeed = {1.0f, 3.0f};
    drops.startSize = {0.15f, 0.3f};
    drops.gravityModifier = 0.5f;
    drops.shape = engine::ParticleShape::Circle;
}

void BuildRainbow(engine::GameObject& root) {
    auto& sparks = Particles(root, "particle_spark");
    sparks.rateOverTime = 20;
    sparks.startLifetime = {0.4f, 0.8f};
    sparks.startSpeed = {0.3f, 0.8f};
    sparks.startSize = {0.08f, 0.18f};
    sparks.shape = engine::ParticleShape::Circle;
    sparks.radius = 0.3f;
    // Sparks move along with the object they surround instead of trailing behind it. At 20 a
    // second and 0.6 s average life, about twelve are alive at a time.
    sparks.simulateInWorldSpace = false;
    sparks.startColor = {engine::Color::FromBytes(255, 80, 200), engine::Color::FromBytes(80, 220, 255)};
}

} // namespace

// Has to run before BuildGameScene, which looks up the bubble and cell keys while it builds. The
// builders are private to this file, so a new one can be reached by key only after it gets a line
// here.
void RegisterGameTemplates(engine::World& world) {
    engine::TemplateLibrary& library = world.templates();
    library.Register(templates::kBubble, BuildBubble);
    library.Register(templates::kCell, BuildCell);
    library.Register(templates::kTargetStar, BuildTargetStar);
    library.Register(templates::kBubbleExplosion, BuildBubbleExplosion);
    library.Register(templates::kLinePoint, BuildLinePoint);
    library.Register(templates::kAfterFireBall, BuildAfterFireBall);
    library.Register(templates::kFlame, BuildFlame);
    library.Register(templates::kLeaf, BuildLeaf);
    library.Register(templates::kSplash, BuildSplash);
    library.Register(templates::kRainbow, BuildRainbow);
    library.Register(templates::kCub, BuildCub);
    library.Register(templates::kPopupScore, BuildPopupScore);
}
