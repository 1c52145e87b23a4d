/*
 * Builds the booster sounds by layering voices from Voices.h: one clip is rendered, then others
 * are mixed in at a start time in seconds and with a gain. The click and shoot functions return
 * from inside the switch, except for Grow, which breaks out to the code after it. Noise and random
 * pitches come from the caller's generator, so the order of the calls that draw from it is part of
 * the sound.
 */
#include "PowerupSounds.h"

#include "Random.h"
#include "StateVariableFilter.h"
#include "Voices.h"

#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

Clip Splash(double seconds, Random& random) {
    Clip out(seconds);
    StateVariableFilter filter(1800.0, 0.6);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Set runs before the first Process, so the cutoff starts at 1800 + 300 = 2100 Hz, not at
        // the constructor's 1800, and sinks towards 300; after 0.5 s it is about 448 Hz.
        filter.Set(1800.0 * std::exp(-t * 5.0) + 300.0, 0.6);
        out[n] =
            static_cast<float>(filter.Process(random.Noise()).low * Envelope::Strike(0.01, seconds).At(t));
    }
    return out;
}

Clip Gurgle(int bubbles, double spacing, Random& random) {
    Clip out;
    // Bubbles overlap when spacing is below their 0.14 s: four at 0.06 s start between 0 and 0.18
    // s and end at 0.32 s.
    for (int i = 0; i < bubbles; ++i)
        out.Mix(Bloop(random.Uniform(400.0, 800.0), 0.14, random), spacing * i, 0.7);
    return out;
}

// dropTo is a frequency ratio: 1.0 holds the pitch, while 0.35 drops note 86 from about 1175 Hz to
// 411 Hz in 0.08 s.
Clip Blips(const std::array<double, 3>& notes, double spacing, double dropTo) {
    Clip out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hertz = NoteHz(notes[i]);
        out.Mix(Render({.wave = Waveform::Triangle,
                        .fromHz = hertz,
                        .toHz = hertz * dropTo,
                        .glideSeconds = 0.08,
                        .seconds = 0.12,
                        .envelope = Envelope::Strike(0.003, 0.11),
                        .gate = 0.12}),
                spacing * i, 0.7);
    }
    return out;
}

} // namespace

Clip PowerupFillSound(Random&) {
    Clip out = Render({.wave = Waveform::Triangle,
                       .fromHz = 300.0,
                       .toHz = 1200.0,
                       .glideSeconds = 0.6,
                       .seconds = 0.7,
                       .envelope = Envelope(0.05, 0.2, 0.7, 0.3),
                       .gate = 0.4,
                       .vibratoHz = 12.0,
                       .vibratoDepth = 0.01});
    const std::array<double, 3> sparkle{84, 88, 91};
    // The bells start at 0.45, 0.51 and 0.57 s, so the last rings until 0.97 s, past the end of
    // the 0.7 s glide tone.
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        out.Mix(Bell(NoteHz(sparkle[i]), 0.4, 2.0, 0.6), 0.45 + 0.06 * i, 0.35);
    return out;
}

Clip PowerupClickSound(Powerup powerup, Random& random) {
    switch (powerup) {
    case Powerup::Fire: {
        Clip out = NoiseSweep(400.0, 1400.0, 0.8, 0.3, Envelope::Strike(0.02, 0.27), random);
        out.Mix(Crackle(0.3, 50.0, random), 0.0, 0.7);
        return out;
    }
    case Powerup::Triple:
        return Blips({84, 88, 91}, 0.06, 1.0);
    case Powerup::Water:
        return Gurgle(4, 0.06, random);
    case Powerup::Grow:
        break;
    }
    Clip out = Render({.wave = Waveform::Triangle,
                       .fromHz = 200.0,
                       .toHz = 600.0,
                       .glideSeconds = 0.2,
                       .seconds = 0.28,
                       .envelope = Envelope(0.01, 0.1, 0.6, 0.1),
                       .gate = 0.18});
    // Enters at 0.18 s, as the tone's gate closes, so the bloop takes over from the rising glide.
    out.Mix(Bloop(600.0, 0.15, random), 0.18, 0.5);
    return out;
}

Clip PowerupShootSound(Powerup powerup, Random& random) {
    switch (powerup) {
    case Powerup::Fire: {
        Clip out = NoiseSweep(300.0, 1500.0, 0.8, 0.6, Envelope::Strike(0.04, 0.55), random);
        out.Mix(Crackle(0.6, 70.0, random), 0.05, 0.7);
        out.Mix(Thump(140.0, 55.0, 0.25), 0.0, 0.6);
        return out;
    }
    case Powerup::Triple:
        return Blips({86, 86, 86}, 0.07, 0.35);
    case Powerup::Water: {
        Clip out = Splash(0.5, random);
        out.Mix(Gurgle(3, 0.08, random), 0.1, 0.5);
        return out;
    }
    case Powerup::Grow:
        break;
    }
    Clip out = Bloop(180.0, 0.5, random);
    out.Mix(Thump(120.0, 50.0, 0.3), 0.0, 0.7);
    out.Mix(NoiseSweep(500.0, 1600.0, 0.9, 0.35, Envelope::Strike(0.03, 0.3), random), 0.0, 0.3);
    return out;
}

} // namespace soundgen
