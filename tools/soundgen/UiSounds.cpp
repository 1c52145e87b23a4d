/*
 * Builds the interface sounds from short voices of Voices.h, mixed into a clip at start times in
 * seconds. Filtering and reverb apply to what the clip holds when they are called, so their place
 * among the Mix calls shapes the result.
 */
#include "UiSounds.h"

#include "Voices.h"

namespace soundgen {

Clip ClickSound(Random& random) {
    Clip out = Render({.fromHz = 1400.0,
                       .toHz = 850.0,
                       .glideSeconds = 0.015,
                       .seconds = 0.06,
                       .envelope = Envelope::Strike(0.001, 0.035),
                       .gate = 0.06});
    out.Mix(Knock(2100.0, 5.0, 0.05, random), 0.0, 0.25);
    // Runs after the mix, so it softens the knock as well as the tone.
    LowPass(out, 4000.0);
    return out;
}

Clip ShopEnterSound(Random& random) {
    Clip out;
    const double notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        out.Mix(Bell(NoteHz(notes[i]), 0.6, 2.0, 1.1), 0.08 * i, 0.6);
        out.Mix(Pluck(NoteHz(notes[i] - 12), 0.4, 0.5, random), 0.08 * i, 0.4);
    }
    // The last bell ends at 0.16 + 0.6 = 0.76 s; the tail brings the clip to 1.06 s.
    AddReverb(out, 0.35, 0.4, 0.3);
    return out;
}

Clip CoinsSound(Random&) {
    Clip out;
    const double notes[] = {NoteHz(83), NoteHz(88)};
    const double lengths[] = {0.08, 0.4};
    for (int i = 0; i < 2; ++i) {
        Clip note = Render({.wave = Waveform::Square,
                            .fromHz = notes[i],
                            .toHz = notes[i],
                            .seconds = lengths[i],
                            .envelope = Envelope(0.002, 0.05, 0.5, lengths[i] * 0.8),
                            .gate = 0.04});
        LowPass(note, 2500.0);
        // Mixed in after the low-pass, so the bell keeps its highs.
        note.Mix(Bell(notes[i], lengths[i], 3.0, 0.6), 0.0, 0.5);
        // The second note starts at 0.075 s, just before the first ends at 0.08 s.
        out.Mix(note, i * 0.075, 0.5);
    }
    return out;
}

Clip AlertSound(Random&) {
    Clip out;
    for (int i = 0; i < 2; ++i) {
        Tone beep{.wave = Waveform::Triangle,
                  .fromHz = 880.0,
                  .toHz = 880.0,
                  .seconds = 0.14,
                  .envelope = Envelope(0.01, 0.04, 0.7, 0.04),
                  .gate = 0.09};
        out.Mix(Render(beep), 0.2 * i, 0.7);
        // Reuses the beep with its timing intact for a quiet sine an octave above the triangle.
        beep.wave = Waveform::Sine;
        beep.fromHz = beep.toHz = 1760.0;
        out.Mix(Render(beep), 0.2 * i, 0.15);
    }
    return out;
}

Clip TutorialSound(Random&) {
    Clip out;
    out.Mix(Bell(NoteHz(79), 0.7, 1.0, 1.4), 0.0, 0.6);
    out.Mix(Bell(NoteHz(84), 0.8, 1.0, 1.4), 0.14, 0.6);
    AddReverb(out, 0.3, 0.4, 0.25);
    return out;
}

Clip ChangeBallsSound(Random&) {
    Clip out;
    const double from[] = {480.0, 680.0};
    for (int i = 0; i < 2; ++i) {
        // Each blip rises an octave, 480 to 960 Hz and 680 to 1360 Hz; the second starts 0.03 s
        // before the first ends.
        out.Mix(Render({.fromHz = from[i],
                        .toHz = from[i] * 2.0,
                        .glideSeconds = 0.06,
                        .seconds = 0.11,
                        .envelope = Envelope::Strike(0.004, 0.1),
                        .gate = 0.11}),
                0.08 * i);
    }
    return out;
}

Clip SwishSound(bool opening, Random& random) {
    const double low = 350.0;
    const double high = 2600.0;
    // Only the sweep direction changes; the envelope is the same both ways.
    Clip out = NoiseSweep(opening ? low : high, opening ? high : low, 1.1, 0.35,
                          Envelope(0.15, 0.18, 0.0, 0.0), random);
    LowPass(out, 3500.0);
    return out;
}

} // namespace soundgen
