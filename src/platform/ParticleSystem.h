#pragma once
// A particle effect simulated by the engine every frame: emission over time and in bursts,
// start values picked from ranges with the world's random source, gravity, size and colour over
// each particle's life. Headless it simulates the same way; only drawing is left out.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class Random;

/// A value picked uniformly between two bounds (equal bounds give a constant).
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float constant) : min(constant), max(constant) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    /// A value between the bounds.
    float Pick(Random& random) const;
};

/// A colour picked between two colours.
struct ColorRange {
    Color min = Color::White(), max = Color::White();
    ColorRange() = default;
    ColorRange(Color constant) : min(constant), max(constant) {}
    ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    /// A colour between the two.
    Color Pick(Random& random) const;
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

enum class ParticleShape { Cone, Circle };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::White();
    /// Age over lifetime, 0 at birth and 1 at death.
    float NormalizedAge() const { return lifetime > 0 ? Clamp01(age / lifetime) : 1; }
};

class ParticleSystem : public Behaviour {
public:
    // Main settings.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{0.2f};
    ColorRange startColor;
    /// Multiplies a downward 9.81 units/s².
    float gravityModifier = 0;
    int maxParticles = 1000;
    /// Particles stay where they were emitted (true) or move with the object (false).
    bool simulateInWorldSpace = true;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape: a cone opens around the object's up direction; a circle emits outwards.
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;
    float radius = 0.0f;

    // Over each particle's life; the argument is the normalised age 0..1.
    std::function<float(float)> sizeOverLifetime;
    std::function<Color(float)> colorOverLifetime;

    // Drawing.
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// Picture of one particle; empty draws a soft round dot.
    std::shared_ptr<const Sprite> sprite;

    /// Starts (or restarts after it ended) emission from the start of a cycle.
    void Play();
    /// Ends emission; living particles fade out on their own unless `clear`.
    void Stop(bool clear = false);
    /// Removes every living particle.
    void Clear() { particles_.clear(); }
    /// Spawns `count` particles at once.
    void Emit(int count);
    /// Advances the simulation by `seconds` (the engine calls it every frame).
    void Simulate(float seconds);

    /// Playing: emitting, or a finished cycle whose particles still live.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    /// Size of a particle now, with the size over lifetime applied.
    float CurrentSize(const Particle& p) const;
    /// Colour of a particle now, with the colour over lifetime applied.
    Color CurrentColor(const Particle& p) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void AgeParticles(float seconds);
    void RunEmission(float seconds);
    void EmitBurstsBetween(float from, float to);
    void SpawnOne();

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace engine
