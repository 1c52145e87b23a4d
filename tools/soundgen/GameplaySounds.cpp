/*
 * Builds each board sound from a few short voices: the first layer usually becomes the clip, and
 * the others are mixed in at a start time and a gain relative to it. Filters and reverb come last,
 * so they act on the whole blend. The random voices draw from the caller's generator, so adding or
 * reordering layers changes the sounds rendered after them as well.
 */
#include "GameplaySounds.h"

#include "Random.h"
#include "StateVariableFilter.h"
#include "Voices.h"

#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {

Clip PopsSound(Random& random) {
    return Bloop(520.0, 0.22, random);
}

Clip ComboSound(int step, Random& random) {
    // Major pentatonic steps up from C5: every combo step is a clear, happy move up.
    constexpr std::array<int, 6> kSteps{0, 2, 4, 7, 9, 12};
    // The index wraps after six steps: step 5 plays note 72 + 12 = 84 and step 6 is back at 72.
    const double hertz = NoteHz(72 + kSteps[static_cast<std::size_t>(step) % kSteps.size()]);
    Clip out = Bloop(hertz, 0.28, random);
    // A quieter echo 60 ms later, a fifth above the main note (frequency ratio 3:2).
    out.Mix(Bloop(hertz * 1.5, 0.2, random), 0.06, 0.3);
    return out;
}

Clip HitSound(Random& random) {
    Clip out = Thump(420.0, 260.0, 0.09);
    out.Mix(Knock(1200.0, 3.0, 0.06, random), 0.0, 0.3);
    return out;
}

Clip BallFallSound(Random&) {
    // The note is held for 0.4 s and released over 0.1 s, so the envelope reaches zero just as the
    // 0.5 s clip ends.
    Clip out = Render({.fromHz = 1500.0,
                       .toHz = 450.0,
                       .glideSeconds = 0.45,
                       .seconds = 0.5,
                       .envelope = Envelope(0.02, 0.1, 0.8, 0.1),
                       .gate = 0.4,
                       .vibratoHz = 7.0,
                       .vibratoDepth = 0.012});
    // Both ends of this glide are half the frequencies above and the timing is the same, so the
    // layer stays an octave below the whistle all the way down.
    out.Mix(Render({.wave = Waveform::Triangle,
                    .fromHz = 750.0,
                    .toHz = 225.0,
                    .glideSeconds = 0.45,
                    .seconds = 0.5,
                    .envelope = Envelope(0.02, 0.1, 0.8, 0.1),
                    .gate = 0.4}),
            0.0, 0.25);
    return out;
}

Clip BallDestroyOnFallSound(Random& random) {
    Clip out = Bloop(260.0, 0.26, random);
    out.Mix(Knock(700.0, 2.0, 0.1, random), 0.0, 0.4);
    return out;
}

Clip BubbleCannonSound(Random& random) {
    Clip out = Thump(160.0, 55.0, 0.3);
    out.Mix(NoiseSweep(600.0, 2200.0, 0.9, 0.4, Envelope::Strike(0.03, 0.36), random), 0.0, 0.6);
    return out;
}

Clip CannonReloadSound(Random& random) {
    Clip out;
    out.Mix(Knock(1900.0, 8.0, 0.06, random), 0.0);
    out.Mix(Thump(300.0, 200.0, 0.04), 0.0, 0.3);
    out.Mix(Knock(1300.0, 8.0, 0.1, random), 0.13);
    out.Mix(Thump(240.0, 160.0, 0.05), 0.13, 0.3);
    // Adds no sound: the silent clip only stretches the result to at least 0.3 s.
    out.Mix(Clip(0.3), 0.0, 0.0);
    return out;
}

Clip HitFireSound(Random& random) {
    Clip out = NoiseSweep(500.0, 1800.0, 0.7, 0.5, Envelope::Strike(0.05, 0.45), random);
    out.Mix(Crackle(0.5, 60.0, random), 0.0, 0.8);
    return out;
}

Clip HitIceSound(Random& random) {
    // A handful of high pentatonic notes on an inharmonic bell: glass, not a melody.
    constexpr std::array<int, 5> kNotes{93, 95, 98, 100, 105};
    Clip out;
    for (int i = 0; i < 6; ++i) {
        // The cast cuts a draw from 0 to 5 down to an index from 0 to 4; notes may repeat.
        const int note = kNotes[static_cast<std::size_t>(random.Uniform(0.0, kNotes.size()))];
        // Strikes are 35 ms apart with at most 15 ms of jitter, so they scatter but never swap
        // order.
        out.Mix(Bell(NoteHz(note), 0.45, 1.5, 0.35), 0.035 * i + random.Uniform(0.0, 0.015),
                random.Uniform(0.3, 0.6));
    }
    out.Mix(Knock(3000.0, 10.0, 0.1, random), 0.0, 0.5);
    AddReverb(out, 0.25, 0.3, 0.15);
    return out;
}

Clip ExplosionSound(Random& random) {
    Clip out = NoiseSweep(1500.0, 120.0, 0.5, 1.2, Envelope::Strike(0.005, 1.15), random);
    out.Mix(Thump(90.0, 35.0, 0.9), 0.0, 0.9);
    // Darkens the noise and the thump together, before the reverb, so the echoes are dark too.
    LowPass(out, 2500.0);
    AddReverb(out, 0.3, 0.6, 0.2);
    return out;
}

Clip LeafSound(Random& random) {
    Clip out(0.6);
    for (int i = 0; i < 70; ++i) {
        const double at = random.Uniform(0.0, 0.5);
        const double length = random.Uniform(0.01, 0.04);
        const double centre = random.Uniform(1200.0, 3200.0);
        // Start times are spread evenly, so the swell shows in the gain alone: 0.4 at the start,
        // 1.0 at 0.275 s and about 0.57 at 0.5 s.
        const double swell = std::sin(std::numbers::pi * at / 0.55); // busiest in the middle
        out.Mix(NoiseSweep(centre, centre * 0.8, 1.6, length, Envelope::Strike(0.003, length * 0.9), random),
                at, 0.4 + 0.6 * swell);
    }
    // The latest grain starts by 0.5 s and lasts at most 0.04 s, so this pins the length without
    // cutting into the rustle.
    out.Samples().resize(Clip::SamplesFor(0.6));
    return out;
}

Clip WaveSound(Random& random) {
    constexpr double kSeconds = 1.4;
    Clip out(kSeconds);
    StateVariableFilter filter(250.0, 0.7);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Squared sine: zero at both ends and 1 at 0.7 s. It drives cutoff and level together, so
        // the wave is brightest, at 1650 Hz, when it is loudest.
        const double swell = std::pow(std::sin(std::numbers::pi * t / kSeconds), 2.0);
        filter.Set(250.0 + 1400.0 * swell, 0.7);
        out[n] = static_cast<float>(filter.Process(random.Noise()).low * swell);
    }
    for (int i = 0; i < 4; ++i)
        out.Mix(Bloop(random.Uniform(300.0, 600.0), 0.15, random), 0.5 + 0.12 * i, 0.15);
    return out;
}

} // namespace soundgen
