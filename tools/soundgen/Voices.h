#pragma once
// The instruments every recipe is built from: tones, bells, plucks, bloops and shaped noise.

#include "Clip.h"
#include "Envelope.h"
#include "Oscillator.h"

namespace soundgen {

class Random;

/// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double NoteHz(double midiNote);

/// A pitched tone: glides exponentially from fromHz to toHz, then holds, with optional vibrato.
struct Tone {
    Waveform wave = Waveform::Sine;
    double fromHz = 440.0;
    double toHz = 440.0;
    double glideSeconds = 0.0;
    double seconds = 0.2;
    Envelope envelope = Envelope::Strike(0.005, 0.2);
    double gate = 0.2;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the frequency
};

/// Renders a tone.
Clip Render(const Tone& tone);
/// Soft bubbly bloop: a sine dropping fast onto hertz, with a breath of noise at the start.
Clip Bloop(double hertz, double seconds, Random& random);
/// FM bell: a modulator at ratio × hertz whose depth (index) dies away faster than the tone.
Clip Bell(double hertz, double seconds, double ratio, double index);
/// Plucked string at hertz; brightness 0..1.
Clip Pluck(double hertz, double seconds, double brightness, Random& random);
/// Noise through a resonant band-pass swept exponentially from fromHz to toHz.
Clip NoiseSweep(double fromHz, double toHz, double resonance, double seconds, const Envelope& envelope,
                Random& random);
/// Short wooden or plastic knock: a noise impulse ringing a band-pass at hertz.
Clip Knock(double hertz, double resonance, double seconds, Random& random);
/// Low thump: a sine falling from fromHz to toHz over the clip.
Clip Thump(double fromHz, double toHz, double seconds);
/// Fire crackle: scattered tiny knocks, thinning out over the clip.
Clip Crackle(double seconds, double perSecond, Random& random);

/// One-pole low-pass over the whole clip.
void LowPass(Clip& clip, double hertz);
/// One-pole high-pass over the whole clip.
void HighPass(Clip& clip, double hertz);
/// Mixes in a room tail of tailSeconds at the given wet level; the clip grows by the tail.
void AddReverb(Clip& clip, double wet, double roomSize, double tailSeconds);

} // namespace soundgen
