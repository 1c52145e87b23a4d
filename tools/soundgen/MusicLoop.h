#pragma once
// The background tune: eight bars of bass, chords, melody and light drums that loop without a seam.

#include "Clip.h"

namespace soundgen {

class Random;

class MusicLoop {
public:
    static constexpr double kBeatsPerMinute = 100.0;
    static constexpr int kBars = 8;
    static constexpr int kBeatsPerBar = 4;

    /// Length of one pass through the loop.
    static double Seconds() { return kBars * kBeatsPerBar * BeatSeconds(); }
    /// Renders one pass; whatever rings past the end is folded back onto the start.
    static Clip Render(Random& random);

private:
    static double BeatSeconds() { return 60.0 / kBeatsPerMinute; }
    static void AddBass(Clip& out, Random& random);
    static void AddChords(Clip& out, Random& random);
    static void AddMelody(Clip& out);
    static void AddDrums(Clip& out, Random& random);
    static void AddRoom(Clip& out, double wet);
    static void FoldTail(Clip& out);
};

} // namespace soundgen
