/*
 * Renders the tune into a clip longer than the loop, so that late notes and reverb can ring out,
 * then adds that overhang to the start. Chords and melody share a separate clip because only they
 * go through the room; bass and drums are mixed in dry afterwards. Each part places its notes by
 * converting beats to seconds, so the tempo constant moves everything together. Folding must come
 * last, since it cuts the clip to the exact loop length.
 */
#include "MusicLoop.h"

#include "Reverb.h"
#include "Voices.h"

#include <array>

namespace soundgen {
namespace {

// Space for ringing past the loop's end. The reverb does not lengthen its clip, so whatever still
// sounds after this time is cut off.
constexpr double kTailSeconds = 3.0;

// Note numbers as NoteHz takes them. The bass is the root to which kBassBar adds its offsets; the
// tones are arranged so that neighbouring chords move by small steps.
struct Chord {
    int bass;
    std::array<int, 3> tones;
};

// C  Am  F  G | C  Am  Dm  G — the last G leans back into the first C, so the loop resolves itself.
constexpr std::array<Chord, MusicLoop::kBars> kChords{{
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {38, {57, 62, 65}},
    {43, {55, 59, 62}},
}};

// Start and length in beats. In kMelody the beat counts from the start of the loop and the pitch
// is a note number; in kBassBar the beat counts from the bar and the pitch is semitones above the
// root.
struct Note {
    double beat;
    double beats;
    int pitch;
};

// Order does not matter, since each note is mixed in at its own beat; bar n starts at beat 4 * (n
// - 1).
constexpr Note kMelody[] = {
    // bar 1, C
    {0, 1, 76},
    {1, 1, 79},
    {2, 0.5, 81},
    {2.5, 0.5, 79},
    {3, 1, 76},
    // bar 2, Am
    {4, 1, 72},
    {5, 0.5, 76},
    {5.5, 0.5, 74},
    {6, 1, 72},
    {7, 1, 69},
    // bar 3, F
    {8, 1, 69},
    {9, 1, 72},
    {10, 1, 77},
    {11, 0.5, 76},
    {11.5, 0.5, 74},
    // bar 4, G
    {12, 1.5, 74},
    {13.5, 0.5, 71},
    {14, 2, 67},
    // bar 5, C
    {16, 1, 76},
    {17, 1, 79},
    {18, 1, 84},
    {19, 0.5, 81},
    {19.5, 0.5, 79},
    // bar 6, Am
    {20, 1, 81},
    {21, 1, 76},
    {22, 1.5, 72},
    {23.5, 0.5, 74},
    // bar 7, Dm
    {24, 1, 77},
    {25, 0.5, 76},
    {25.5, 0.5, 74},
    {26, 1, 69},
    {27, 1, 74},
    // bar 8, G
    {28, 1, 71},
    {29, 1, 74},
    {30, 1.5, 79},
    // answering counter-line, an octave down, softly under the long notes
    {14.5, 0.5, 62},
    {15, 0.5, 64},
    {15.5, 0.5, 65},
    {30.5, 0.5, 62},
    {31, 0.5, 65},
    {31.5, 0.5, 71},
    {6.5, 0.5, 64},
    {7.5, 0.5, 64},
    {22.5, 0.5, 64},
    {3.5, 0.5, 72},
    {19.75, 0.25, 77},
    {26.5, 0.5, 65},
};

// One bar of bass: root, a bounce, the fifth, the octave, back to the fifth.
constexpr std::array<Note, 5> kBassBar{{{0, 1, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 0.5, 12}, {3.5, 0.5, 7}}};

} // namespace

Clip MusicLoop::Render(Random& random) {
    Clip out(Seconds() + kTailSeconds);
    Clip tuneful(out.Seconds());
    AddChords(tuneful, random);
    AddMelody(tuneful);
    AddRoom(tuneful, 0.35);
    out.Mix(tuneful, 0.0);
    AddBass(out, random);
    AddDrums(out, random);
    FoldTail(out);
    return out;
}

void MusicLoop::AddBass(Clip& out, Random& random) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& note : kBassBar) {
            // For example, the last note of the third bar falls at (2 * 4 + 3.5) * 0.6 = 6.9 s.
            const double at = (bar * kBeatsPerBar + note.beat) * BeatSeconds();
            const double seconds = note.beats * BeatSeconds() + 0.1;
            const double hertz = NoteHz(kChords[bar].bass + note.pitch);
            out.Mix(Pluck(hertz, seconds, 0.35, random), at, 0.55);
            // The triangle gives the pluck a steady body. Its gate closes 0.08 s before the clip
            // ends, exactly the release time, so it does not stop with a click.
            out.Mix(soundgen::Render({.wave = Waveform::Triangle,
                                      .fromHz = hertz,
                                      .toHz = hertz,
                                      .seconds = seconds,
                                      .envelope = Envelope(0.01, 0.15, 0.6, 0.08),
                                      .gate = seconds - 0.08}),
                    at, 0.25);
        }
    }
}

void MusicLoop::AddChords(Clip& out, Random& random) {
    const double bar = kBeatsPerBar * BeatSeconds();
    for (int index = 0; index < kBars; ++index) {
        // The extra half second lets the release, from 2.35 s to 2.8 s, overlap the next chord's
        // attack, which begins at 2.4 s.
        Clip pad(bar + 0.5);
        for (int tone : kChords[index].tones) {
            // Two copies, 0.08 semitones apart, beat slowly against each other: about 1.2 times a
            // second at note 60.
            for (double detune : {-0.04, 0.04}) {
                pad.Mix(soundgen::Render({.wave = Waveform::Triangle,
                                          .fromHz = NoteHz(tone + detune),
                                          .toHz = NoteHz(tone + detune),
                                          .seconds = bar + 0.5,
                                          .envelope = Envelope(0.15, 0.4, 0.7, 0.45),
                                          .gate = bar - 0.05}),
                        0.0, 0.07);
            }
        }
        // Filters this pad alone; doing it on the shared clip would dull the strums and filter
        // earlier bars again.
        LowPass(pad, 1200.0);
        out.Mix(pad, index * bar);
        // Light strums on beats two and four keep the pad moving.
        for (double beat : {1.0, 3.0}) {
            // Strings start 12 ms apart, from the lowest tone up, like a hand crossing them.
            for (std::size_t string = 0; string < 3; ++string) {
                const double at = index * bar + beat * BeatSeconds() + 0.012 * string;
                out.Mix(Pluck(NoteHz(kChords[index].tones[string]), 0.5, 0.45, random), at, 0.12);
            }
        }
    }
}

void MusicLoop::AddMelody(Clip& out) {
    for (const Note& note : kMelody) {
        // Notes ring past their written length: one beat of 0.6 s lasts 0.6 * 1.6 + 0.2 = 1.16 s.
        const double seconds = note.beats * BeatSeconds() * 1.6 + 0.2;
        // Pitch alone picks the gain. The main line goes no lower than 67, so it always gets the
        // full level.
        const double gain = note.pitch < 66 ? 0.14 : 0.28;
        out.Mix(Bell(NoteHz(note.pitch), seconds, 1.0, 1.3), note.beat * BeatSeconds(), gain);
        out.Mix(Bell(NoteHz(note.pitch + 12), seconds * 0.5, 3.0, 0.3), note.beat * BeatSeconds(),
                gain * 0.12);
    }
}

void MusicLoop::AddDrums(Clip& out, Random& random) {
    const int beats = kBars * kBeatsPerBar;
    for (int beat = 0; beat < beats; ++beat) {
        const double at = beat * BeatSeconds();
        // Even indices are beats one and three of a bar; this holds because a bar has an even
        // number of beats.
        if (beat % 2 == 0) {
            out.Mix(Thump(110.0, 45.0, 0.25), at, 0.5);
        } else {
            out.Mix(NoiseSweep(1800.0, 1200.0, 0.8, 0.15, Envelope::Strike(0.002, 0.13), random), at, 0.25);
            out.Mix(Thump(220.0, 170.0, 0.08), at, 0.12);
        }
        for (int half = 0; half < 2; ++half) {
            const double gain = half == 1 ? 0.09 : 0.05;
            out.Mix(NoiseSweep(4200.0, 4000.0, 1.5, 0.05, Envelope::Strike(0.008, 0.04), random),
                    at + half * BeatSeconds() / 2.0, gain);
        }
    }
}

// Keeps the dry signal at full level and adds the reverb on top, running through the tail so that
// echoes of the last bar are folded back too.
void MusicLoop::AddRoom(Clip& out, double wet) {
    Reverb reverb(0.5, 0.5);
    for (float& s : out.Samples())
        s = static_cast<float>(s + wet * reverb.Process(s));
}

// Sample 846720, the first after 19.2 s, lands on sample 0. The tail must not be longer than the
// loop, or its excess would be lost.
void MusicLoop::FoldTail(Clip& out) {
    const std::size_t loop = Clip::SamplesFor(Seconds());
    for (std::size_t i = loop; i < out.Size(); ++i)
        out[i - loop] += out[i];
    out.Samples().resize(loop);
}

} // namespace soundgen
