/*
 * Registers named builders that dress a root object with sprites, animation or particles when its
 * template is made. The lasting looks are the caged cub's lids, the power-up auras and the centre
 * halo; the effects are one-off bursts that carry their own removal timer. The effects share Burst
 * for their common settings, and a builder then overrides speed, size or colour, so those changes
 * must come after the call. An aura refers to its sparkles by template name, which ties the two
 * groups together through the library.
 */
#include "app/BubbleLookTemplates.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/cub_in_bubble.h"
#include "rules/fire.h"
#include "shooting/AutoDestroy.h"
#include "shooting/DisableOnField.h"
#include "shooting/OnDestroyEvent.h"
#include "shooting/ParticleSorting.h"
#include "shooting/RotMy.h"

namespace {

using engine::Color;

// Effects draw in their own sorting layer, above every bubble.
constexpr int kEffectOrder = 5;

std::shared_ptr<const engine::Sprite> Picture(engine::World& world, const char* name) {
    return world.assets().LoadSprite(std::string("Sprites/") + name);
}

// Returns the new renderer so that the caller can go on to set its tint or sorting layer.
engine::SpriteRenderer& PictureOn(engine::GameObject& object, const char* sprite, int order) {
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = Picture(object.world(), sprite);
    picture.sortingOrder = order;
    return picture;
}

// ----- extra visuals ---------------------------------------------------------------------------

// The blink of a caged cub (the bubble's "animal_idle", every 10 to 29 s) and, on the cage's own
// "idle" trigger (every 10 to 19 s), a doze.
void BuildCubInBubble(engine::GameObject& root) {
    // The lids sit on the eyes of the caged cub's picture.
    engine::GameObject& eyes = root.world().CreateGameObject("Lids", &root.transform());
    eyes.transform().setLocalPosition({0, -0.032f, 0});
    auto& lids = PictureOn(eyes, "cub_blink", 0);
    // The lids are a closed-eyes picture laid over the cub: disabled means eyes open. Both clips
    // work by switching this one renderer.
    lids.setEnabled(false);
    auto& clips = root.AddComponent<engine::Animation>();
    engine::AnimationClip blink;
    blink.name = "animal_idle";
    blink.length = 0.42f;
    // The lids show until 0.12 s, hide until 0.24 s, show again until 0.36 s, then stay hidden.
    // The Ref is tested because the clip may be sampled after the lids are gone.
    blink.sample = [lidsRef = engine::Ref<engine::SpriteRenderer>(lids)](float time, engine::GameObject&) {
        // Two quick blinks.
        if (lidsRef) lidsRef->setEnabled(time < 0.12f || (time > 0.24f && time < 0.36f));
    };
    // The closing event opens the eyes whatever the last sample was. Without it, a long frame that
    // jumps from 0.3 s past the end could leave the lids shut.
    blink.events = {{0.42f, [lidsRef = engine::Ref<engine::SpriteRenderer>(lids)] {
                         if (lidsRef) lidsRef->setEnabled(false);
                     }}};
    clips.AddClip(std::move(blink));
    // A doze: the eyes fall shut for a while. The bubble itself never moves or turns: its
    // contact area must stay on its cell.
    engine::AnimationClip doze;
    doze.name = "animal_doze";
    doze.length = 0.9f;
    // The eyes are shut between 0.1 s and 0.8 s, and the event at 0.9 s again makes sure they end
    // open.
    doze.sample = [lidsRef = engine::Ref<engine::SpriteRenderer>(lids)](float time, engine::GameObject&) {
        if (lidsRef) lidsRef->setEnabled(time > 0.1f && time < 0.8f);
    };
    doze.events = {{0.9f, [lidsRef = engine::Ref<engine::SpriteRenderer>(lids)] {
                        if (lidsRef) lidsRef->setEnabled(false);
                    }}};
    clips.AddClip(std::move(doze));
    clips.defaultClip = "animal_idle";
    auto& states = root.AddComponent<engine::Animator>();
    // The trigger is passed on to the Animation. One that arrives while a clip plays is dropped,
    // not kept for later.
    states.OnTrigger("idle", [clipsRef = engine::Ref<engine::Animation>(clips)] {
        // A blink already playing is not cut short.
        if (clipsRef && !clipsRef->IsPlaying()) clipsRef->Play("animal_doze");
    });
    root.AddComponent<cub_in_bubble>().anim = &states;
}

// Sparkles circling a power-up bubble, and a glow that only the launcher's bubble keeps.
void BuildAura(engine::GameObject& root, Color tint) {
    engine::World& world = root.world();
    PictureOn(root, "aura_orbit", 0).color = tint;
    root.AddComponent<RotMy>().speed = 90.0f;
    engine::GameObject& glow = world.CreateGameObject("Glow", &root.transform());
    PictureOn(glow, "aura_glow", 0).color = {tint.r, tint.g, tint.b, 0.8f};
    // The glow is a child object so that it can be switched off by itself while the orbiting
    // sparkles on the root stay.
    root.AddComponent<DisableOnField>().objects = {&glow};
    // When the bubble pops or is shot off, its sparkles scatter.
    root.AddComponent<OnDestroyEvent>().instantiatePrefabs = {templates::kAuraSparkles};
}

// The fire bubble's look also trails a flame behind it in flight; a board bubble has none.
void BuildFireAura(engine::GameObject& root, Color tint) {
    // This must come first: it adds the DisableOnField that is looked up below.
    BuildAura(root, tint);
    engine::GameObject& trail = root.world().CreateGameObject("Trail", &root.transform());
    trail.transform().setLocalPosition({0, -0.35f, 0});
    PictureOn(trail, "flame", 0).color = tint;
    trail.AddComponent<fire>();
    // The trail is appended to the list, so the glow already in it is still switched off too.
    if (auto* launcherOnly = root.GetComponent<DisableOnField>()) launcherOnly->objects.emplace_back(&trail);
}

// Uses the same spinning component as the auras, at 40 against their 90, and needs no child
// objects.
void BuildCenterHalo(engine::GameObject& root) {
    PictureOn(root, "center_halo", 0);
    root.AddComponent<RotMy>().speed = 40.0f;
}

// ----- effects ---------------------------------------------------------------------------------

/// A one-off burst drawn in the effects' layer, removed once its particles are gone.
engine::ParticleSystem& Burst(engine::GameObject& root, const char* sprite, int count, float lifetime) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.sprite = Picture(root.world(), sprite);
    particles.looping = false;
    particles.duration = 0.1f;
    // Nothing is emitted over time; the whole count comes from the single burst at time 0.
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    // Lifetimes vary between 60% and 100% of the given value, so for 0.7 s the pieces vanish
    // between 0.42 s and 0.7 s rather than together.
    particles.startLifetime = {lifetime * 0.6f, lifetime};
    particles.shape = engine::ParticleShape::Circle;
    // A particle shrinks to 40% of its starting size at age 1. Builders that want another course
    // replace this function.
    particles.sizeOverLifetime = [](float age) { return 1 - age * 0.6f; };
    root.AddComponent<ParticleSorting>().sortingOrder = kEffectOrder;
    // The margin of 0.1 s lets the longest-lived particle finish: a burst of 0.8 s is given 0.9 s.
    root.AddComponent<AutoDestroy>().sec = lifetime + 0.1f;
    return particles;
}

/// A child burst, for effects made of two kinds of particle.
engine::ParticleSystem& ChildBurst(engine::GameObject& root, const char* name, const char* sprite, int count,
                                   float lifetime) {
    // The child gets its own sorting and timer from Burst, but it also goes when the root goes, so
    // its lifetime should not exceed the root's. Wood dust, for instance, lasts 0.5 s under a root
    // of 0.8 s.
    engine::GameObject& child = root.world().CreateGameObject(name, &root.transform());
    return Burst(child, sprite, count, lifetime);
}

/// Pieces thrown up and falling away.
void Debris(engine::ParticleSystem& pieces, float size) {
    // Overrides what Burst left at its defaults. The size is the upper bound: 0.2 gives pieces
    // from 0.14 to 0.2.
    pieces.startSpeed = {1.5f, 3.5f};
    pieces.startSize = {size * 0.7f, size};
    pieces.gravityModifier = 0.6f;
}

/// The bright split that shows a breakable bubble cracking.
void CrackFlash(engine::GameObject& root) {
    engine::GameObject& flash = root.world().CreateGameObject("Crack", &root.transform());
    // The flash is a sprite, not particles, so its layer is named here instead of going through
    // ParticleSorting.
    PictureOn(flash, "crack_flash", 0).sortingLayerName = "New Layer 1";
    auto& fade = flash.AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    clip.name = "crack";
    clip.length = 0.35f;
    // Fades slowly at first, then faster, while growing a little: halfway, at 0.175 s, alpha is
    // 0.75 and scale 1.06; at the end they are 0 and 1.12. The clamp keeps alpha from going below
    // 0 when time runs past the clip.
    clip.sample = [](float time, engine::GameObject& object) {
        float t = std::min(time / 0.35f, 1.0f);
        if (auto* picture = object.GetComponent<engine::SpriteRenderer>()) picture->color.a = 1 - t * t;
        float s = 1 + 0.12f * t;
        object.transform().setLocalScale({s, s, 1});
    };
    fade.AddClip(std::move(clip));
    fade.Play("crack");
    // Slightly longer than the 0.35 s clip, so the flash is fully transparent before it is
    // removed.
    flash.AddComponent<AutoDestroy>().sec = 0.4f;
}

// A crack throws 5 smaller pieces against the 12 of the full burst, and adds the flash that the
// burst does without.
void BuildWoodCrack(engine::GameObject& root) {
    Debris(Burst(root, "shard_wood", 5, 0.6f), 0.16f);
    CrackFlash(root);
}

void BuildWoodBurst(engine::GameObject& root) {
    Debris(Burst(root, "shard_wood", 12, 0.8f), 0.2f);
    auto& dust = ChildBurst(root, "Dust", "dust_puff", 3, 0.5f);
    dust.startSpeed = {0.2f, 0.6f};
    dust.startSize = {0.3f, 0.45f};
    dust.startColor = Color::FromBytes(222, 190, 150);
}

void BuildIceCrack(engine::GameObject& root) {
    Debris(Burst(root, "shard_ice", 10, 0.7f), 0.18f);
    auto& frost = ChildBurst(root, "Frost", "particle_spark", 6, 0.5f);
    frost.startSpeed = {0.5f, 1.5f};
    frost.startSize = {0.1f, 0.2f};
    CrackFlash(root);
}

void BuildRockDust(engine::GameObject& root) {
    auto& dust = Burst(root, "dust_puff", 5, 0.7f);
    dust.startSpeed = {0.4f, 1.2f};
    dust.startSize = {0.35f, 0.55f};
    // The puffs fade out as they age, on top of the shrinking set by Burst.
    dust.colorOverLifetime = [](float age) { return Color{1, 1, 1, 1 - age}; };
}

void BuildCageBreak(engine::GameObject& root) {
    auto& bars = Burst(root, "cage_bar", 4, 0.7f);
    Debris(bars, 0.3f);
    // Clears the shrinking set by Burst, so the bars keep their full size as they fall.
    bars.sizeOverLifetime = nullptr;
}

void BuildAuraSparkles(engine::GameObject& root, Color tint) {
    auto& sparks = Burst(root, "particle_spark", 8, 0.5f);
    sparks.startSpeed = {1.0f, 2.5f};
    sparks.startSize = {0.12f, 0.22f};
    sparks.startColor = tint;
}

// Coloured drops of a popped bubble, on top of the common pop ring.
void BuildPop(engine::GameObject& root, Color colour) {
    auto& drops = Burst(root, "particle_circle", 7, 0.45f);
    drops.startSpeed = {1.5f, 3.0f};
    drops.startSize = {0.1f, 0.18f};
    drops.gravityModifier = 0.3f;
    // Each drop starts between the pure colour and one a quarter of the way to white. For red,
    // 255, 61, 90, the light end is about 255, 110, 131.
    drops.startColor = {Color::Lerp(colour, Color::White(), 0.25f), colour};
}

// The name is the ending added to kPopPrefix, so "Blue" becomes "Particles/PopBlue"; changing it
// changes the template's name.
struct Tinted {
    const char* name;
    Color colour;
};

constexpr std::array<Tinted, 6> kPops = {{{"Blue", Color::FromBytes(47, 140, 255)},
                                          {"Green", Color::FromBytes(54, 200, 74)},
                                          {"Red", Color::FromBytes(255, 61, 90)},
                                          {"Violet", Color::FromBytes(165, 76, 255)},
                                          {"Yellow", Color::FromBytes(255, 210, 58)},
                                          {"Orange", Color::FromBytes(255, 138, 31)}}};

constexpr std::array<std::pair<const char*, Color>, 4> kAuras = {
    {{templates::kFireAura, Color::FromBytes(255, 150, 40)},
     {templates::kGrowAura, Color::FromBytes(150, 240, 90)},
     {templates::kWaterAura, Color::FromBytes(140, 215, 255)},
     {templates::kTripleAura, Color::FromBytes(255, 225, 80)}}};

} // namespace

void RegisterBubbleLookTemplates(engine::World& world) {
    engine::TemplateLibrary& library = world.templates();
    library.Register(templates::kCubInBubble, BuildCubInBubble);
    // The tint and the fire flag are copied into the builder, since it is used after the loop's
    // variables are gone. The names are compared through std::string, by content rather than by
    // pointer.
    for (const auto& [name, tint] : kAuras)
        library.Register(name, [tint = tint, flames = name == std::string(templates::kFireAura)](
                                   engine::GameObject& root) {
            if (flames)
                BuildFireAura(root, tint);
            else
                BuildAura(root, tint);
        });
    // The four auras name this one template without passing their tint, so the sparkles have a
    // fixed colour of their own.
    library.Register(templates::kAuraSparkles, [](engine::GameObject& root) {
        BuildAuraSparkles(root, Color::FromBytes(255, 240, 170));
    });
    library.Register(templates::kCenterHalo, BuildCenterHalo);
    library.Register(templates::kWoodCrack, BuildWoodCrack);
    library.Register(templates::kWoodBurst, BuildWoodBurst);
    library.Register(templates::kIceCrack, BuildIceCrack);
    library.Register(templates::kRockDust, BuildRockDust);
    library.Register(templates::kCageBreak, BuildCageBreak);
    for (const Tinted& pop : kPops)
        library.Register(std::string(templates::kPopPrefix) + pop.name,
                         [colour = pop.colour](engine::GameObject& root) { BuildPop(root, colour); });
}
