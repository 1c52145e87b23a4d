/*
 * Builds the feedback clips by mixing timed notes into one clip, often from a table of MIDI notes
 * that NoteHz turns into hertz. LeadNote and Voice are the local instruments; the others come from
 * Voices.h. Where reverb is used it comes last, over the finished mix, so that the layers share
 * one room and the tail follows them. Functions that need no randomness still take the generator,
 * which gives them the same shape as the rest.
 */
#include "RewardSounds.h"

#include "Random.h"
#include "StateVariableFilter.h"
#include "Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace soundgen {
namespace {

// A soft square lead note: the chiptune brass of the fanfare, rounded off.
Clip LeadNote(double midiNote, double seconds, double gate) {
    // The envelope's last value is the time left after the gate, so gate must be shorter than
    // seconds: 0.16 s with a gate of 0.1 leaves 0.06 s.
    Clip out = Render({.wave = Waveform::Square,
                       .fromHz = NoteHz(midiNote),
                       .toHz = NoteHz(midiNote),
                       .seconds = seconds,
                       .envelope = Envelope(0.008, 0.08, 0.6, seconds - gate),
                       .gate = gate,
                       .vibratoHz = 5.5,
                       .vibratoDepth = 0.004});
    LowPass(out, 1800.0);
    return out;
}

// A syllable-like sound: a triangle whose pitch follows the contour, through a mouth-like band-pass.
Clip Voice(const std::vector<std::pair<double, double>>& contour, double seconds, double formant) {
    // contour holds (seconds, hertz) points. It needs at least two, with rising times and positive
    // frequencies, since the code divides by t1 - t0 and by f0.
    Clip out(seconds);
    Oscillator source(Waveform::Triangle);
    StateVariableFilter mouth(formant, 1.5);
    std::size_t segment = 0;
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = static_cast<double>(n) / kSampleRate;
        // Stops at the last pair of points, so segment + 1 stays a valid index however late t is.
        while (segment + 2 < contour.size() && t > contour[segment + 1].first)
            ++segment;
        const auto [t0, f0] = contour[segment];
        const auto [t1, f1] = contour[segment + 1];
        // Glides by ratio, not by difference: halfway from 620 to 1150 Hz is about 844 Hz. The
        // clamp holds the end pitch after the last point.
        const double hertz = f0 * std::pow(f1 / f0, std::clamp((t - t0) / (t1 - t0), 0.0, 1.0));
        const double level = std::pow(std::sin(std::numbers::pi * t / seconds), 0.6);
        const double sample = source.Next(hertz * (1.0 + 0.02 * std::sin(2.0 * std::numbers::pi * 9.0 * t)));
        out[n] = static_cast<float>((mouth.Process(sample).band + 0.3 * sample) * level);
    }
    return out;
}

} // namespace

Clip WinSound(Random& random) {
    Clip out;
    const std::array<double, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        out.Mix(LeadNote(arpeggio[i], 0.16, 0.1), 0.11 * i, 0.5);
        out.Mix(Pluck(NoteHz(arpeggio[i] - 12), 0.3, 0.5, random), 0.11 * i, 0.4);
    }
    // The chord enters at 0.46 s, just before the last arpeggio note ends at 0.33 + 0.16 = 0.49 s,
    // so no gap opens.
    for (double note : {72.0, 76.0, 79.0, 84.0})
        out.Mix(LeadNote(note, 1.3, 0.8), 0.46, 0.3);
    out.Mix(Pluck(NoteHz(48), 1.2, 0.4, random), 0.46, 0.6);
    const std::array<double, 3> sparkle{88, 91, 96};
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        out.Mix(Bell(NoteHz(sparkle[i]), 0.8, 2.0, 0.7), 0.55 + 0.1 * i, 0.25);
    AddReverb(out, 0.35, 0.6, 0.5);
    return out;
}

Clip ApplauseSound(Random& random) {
    constexpr double kSeconds = 2.8;
    Clip out(kSeconds);
    for (int person = 0; person < 18; ++person) {
        const double rate = random.Uniform(3.5, 5.5);
        const double start = random.Uniform(0.0, 0.35);
        const double stop = random.Uniform(1.7, 2.5);
        const double tone = random.Uniform(900.0, 2200.0);
        for (double at = start; at < stop; at += random.Uniform(0.8, 1.2) / rate) {
            // Fades a clapper in over 0.3 s and out to 0.2 at stop: 0.15 s after start gives 0.5,
            // and 0.3 s before stop gives 0.7.
            const double swell = std::min(1.0, (at - start) / 0.3) * std::min(1.0, (stop - at) / 0.6 + 0.2);
            out.Mix(NoiseSweep(tone, tone * 0.9, 1.4, 0.03, Envelope::Strike(0.001, 0.027), random), at,
                    swell * random.Uniform(0.5, 1.0));
        }
    }
    // The last clap ends before 2.5 + 0.03 s, so the rest of the 2.8 s holds the reverb and
    // AddReverb needs no extra tail.
    out.Samples().resize(Clip::SamplesFor(kSeconds));
    AddReverb(out, 0.4, 0.5, 0.0);
    return out;
}

Clip StarAfterWinSound(int star, Random&) {
    constexpr std::array<double, 3> kNotes{84, 88, 91};
    // The modulo keeps the index in range: star 3 wraps round to the first note.
    const double note = kNotes[static_cast<std::size_t>(star) % kNotes.size()];
    Clip out = Bell(NoteHz(note), 1.0, 3.5, 0.6);
    out.Mix(Bell(NoteHz(note - 12), 1.0, 1.0, 0.8), 0.0, 0.5);
    out.Mix(Bell(NoteHz(note + 7), 0.6, 2.0, 0.3), 0.06, 0.2);
    AddReverb(out, 0.35, 0.5, 0.3);
    return out;
}

Clip StarGameplaySound(int star, Random&) {
    constexpr std::array<double, 3> kNotes{79, 83, 86};
    const double hertz = NoteHz(kNotes[static_cast<std::size_t>(star) % kNotes.size()]);
    Clip out = Bell(hertz, 0.45, 2.0, 0.8);
    out.Mix(Render({.fromHz = hertz,
                    .toHz = hertz * 2.0,
                    .glideSeconds = 0.08,
                    .seconds = 0.2,
                    .envelope = Envelope::Strike(0.005, 0.18),
                    .gate = 0.2}),
            0.0, 0.3);
    return out;
}

Clip FailSound(Random&) {
    Clip out;
    out.Mix(LeadNote(67, 0.3, 0.22), 0.0, 0.6);
    // Its gate closes at 0.45 s, before the 0.5 s glide ends, so the pitch is still sinking as the
    // sound fades.
    Clip sag = Render({.wave = Waveform::Square,
                       .fromHz = NoteHz(66),
                       .toHz = NoteHz(64),
                       .glideSeconds = 0.5,
                       .seconds = 0.65,
                       .envelope = Envelope(0.01, 0.1, 0.7, 0.2),
                       .gate = 0.45,
                       .vibratoHz = 6.0,
                       .vibratoDepth = 0.012});
    LowPass(sag, 1400.0);
    out.Mix(sag, 0.3, 0.6);
    return out;
}

Clip OutOfMovesSound(Random& random) {
    constexpr std::array<double, 4> kNotes{76, 72, 69, 64};
    Clip out;
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        // The last note rings longest: it starts at 0.51 s and ends at 1.21 s, before the reverb
        // tail is added.
        const double length = i + 1 == kNotes.size() ? 0.7 : 0.3;
        out.Mix(Pluck(NoteHz(kNotes[i]), length, 0.4, random), 0.17 * i, 0.6);
        out.Mix(Render({.wave = Waveform::Triangle,
                        .fromHz = NoteHz(kNotes[i]),
                        .toHz = NoteHz(kNotes[i]),
                        .seconds = length,
                        .envelope = Envelope(0.02, 0.1, 0.5, length * 0.5),
                        .gate = length * 0.5}),
                0.17 * i, 0.3);
    }
    AddReverb(out, 0.25, 0.4, 0.2);
    return out;
}

Clip EndGameSound(Random& random) {
    Clip out;
    const std::array<double, 4> chord{60, 64, 67, 72};
    for (std::size_t i = 0; i < chord.size(); ++i) {
        out.Mix(Bell(NoteHz(chord[i]), 1.3, 1.0, 1.0), 0.05 * i, 0.4);
        out.Mix(Pluck(NoteHz(chord[i]), 1.0, 0.3, random), 0.05 * i, 0.3);
    }
    AddReverb(out, 0.35, 0.6, 0.3);
    return out;
}

Clip BabySound(int kind, Random&) {
    switch (kind) {
    case 0:
        return Voice({{0.0, 620.0}, {0.14, 1150.0}, {0.3, 880.0}}, 0.3, 1400.0);
    case 1: {
        Clip out;
        for (int i = 0; i < 5; ++i) {
            // Each squeak is 45 Hz lower and 0.1 quieter than the one before, from 980 Hz at 1.0
            // down to 800 Hz at 0.6. They last 0.08 s and start 0.11 s apart, which leaves a 0.03
            // s gap.
            const double base = 980.0 - 45.0 * i;
            out.Mix(Voice({{0.0, base}, {0.04, base * 1.25}, {0.08, base * 1.1}}, 0.08, 1600.0), 0.11 * i,
                    1.0 - 0.1 * i);
        }
        return out;
    }
    // Kind 2 lands here, as does any other value.
    default:
        return Voice({{0.0, 480.0}, {0.2, 740.0}, {0.5, 560.0}}, 0.5, 1000.0);
    }
}

} // namespace soundgen
