/*
 * Simulates particles on the CPU. Each Update passes the frame time to Simulate, which first ages
 * and moves the living particles, then emits new ones from the rate and the bursts. Play and Stop
 * only switch emission and reset or clear state; particles that remain after Stop go on aging
 * until their lifetime ends.
 */
#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

float FloatRange::Pick(Random& random) const {
    // Equal ends draw no random number, so fixed settings leave the shared random sequence
    // untouched.
    return min == max ? min : random.Range(min, max);
}

Color ColorRange::Pick(Random& random) const {
    return min == max ? min : Color::Lerp(min, max, random.Value());
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime());
}

void ParticleSystem::Play() {
    // Restarting is possible once emission has ended, even while old particles still live.
    if (emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        SpawnOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) return;
    // Ageing comes first so that particles born in this step keep age 0 and their spawn position
    // until the next.
    AgeParticles(seconds);
    if (emitting_) RunEmission(seconds);
    // A finished cycle keeps playing until its last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float seconds) {
    Vector3 gravity{0, -kGravity * gravityModifier * seconds, 0};
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
    // A looping cycle of no length would never use up the step, and the loop below would not end.
    if (duration <= 0) {
        emitting_ = false;
        return;
    }
    // With a looping duration of 1, a cycle time of 0.9 and a step of 0.3, the first pass covers
    // 0.9 to 1 and the second 0 to 0.2.
    float from = cycleTime_;
    float to = cycleTime_ + seconds;
    for (;;) {
        float end = std::min(to, duration);
        EmitBurstsBetween(from, end);
        // Fractions carry over: 10/s over 0.25 s owes 2.5, emits 2 and keeps 0.5 for the next
        // step.
        emitDebt_ += rateOverTime * (end - from);
        // A hair of slack so that 30/s over 0.2 s is six particles despite rounding.
        int whole = static_cast<int>(emitDebt_ + 1e-4f);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
        if (to < duration) {
            cycleTime_ = to;
            return;
        }
        if (!looping) {
            cycleTime_ = duration;
            emitting_ = false;
            return;
        }
        // The cycle ended inside this step; the next one starts over, bursts included.
        from = 0;
        to -= duration;
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    // The start counts and the end does not, so a burst on the border of two steps fires once. A
    // burst at or after `duration` does not fire.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::SpawnOne() {
    Random& random = world().random();
    Particle p;
    p.lifetime = std::max(0.0f, startLifetime.Pick(random));
    p.startSize = startSize.Pick(random);
    p.startColor = startColor.Pick(random);
    float speed = startSpeed.Pick(random);
    // Angles run from the x axis, so an unrotated object emits at 90 degrees, straight up.
    float up = transform().rotation() + 90.0f;
    Vector2 offset;
    float direction = up;
    if (shape == ParticleShape::Circle) {
        direction = random.Range(0.0f, 360.0f);
        // The root spreads particles evenly over the disc; a plain random distance would crowd
        // them at the centre.
        float distance = radius * std::sqrt(random.Value());
        offset = Vector2{1, 0}.Rotated(direction) * distance;
    } else {
        direction = up + random.Range(-coneAngle, coneAngle);
        // Starts on a line through the origin, at right angles to the emission direction.
        offset = Vector2{1, 0}.Rotated(up - 90.0f) * random.Range(-radius, radius);
    }
    Vector2 velocity = Vector2{1, 0}.Rotated(direction) * speed;
    Vector3 origin = simulateInWorldSpace ? transform().position() : Vector3{};
    p.position = origin + Vector3(offset);
    p.velocity = Vector3(velocity);
    particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    // Local particles follow the object's position only; its rotation counted once, at spawn.
    return simulateInWorldSpace ? p.position : transform().position() + p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return sizeOverLifetime ? p.startSize * sizeOverLifetime(p.NormalizedAge()) : p.startSize;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime) return p.startColor;
    Color c = colorOverLifetime(p.NormalizedAge());
    // The curve's colour tints the start colour channel by channel, so white leaves it unchanged.
    return {p.startColor.r * c.r, p.startColor.g * c.g, p.startColor.b * c.b, p.startColor.a * c.a};
}

} // namespace engine
