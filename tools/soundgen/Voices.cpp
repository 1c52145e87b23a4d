/*
 * Renders the basic voices that the sound functions layer, and the effects applied to whole clips.
 * A voice fills a clip of the given length sample by sample, with fresh oscillator or filter state
 * per call; Bloop and Thump build on Render, and Crackle on Knock. The effects change a clip in
 * place. Voices that take a Random draw from the caller's sequence, so changing how many samples
 * they draw shifts what later voices get.
 */
#include "Voices.h"

#include "KarplusStrong.h"
#include "OnePoleFilter.h"
#include "Random.h"
#include "Reverb.h"
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Time(std::size_t n) {
    return static_cast<double>(n) / kSampleRate;
}

// Exponential glide: equal pitch steps per unit time, which is how a sweep sounds even.
double GlideHz(double fromHz, double toHz, double glideSeconds, double t) {
    // Catches a glide time of zero before the division, and holds the target once it is reached.
    // From 300 to 1200 Hz over 0.6 s, t = 0.3 gives 600 Hz.
    if (glideSeconds <= 0.0 || t >= glideSeconds) return toHz;
    return fromHz * std::pow(toHz / fromHz, t / glideSeconds);
}

// Ringing voices are cut at their length; easing the last stretch to zero keeps the cut silent.
void TaperEnd(Clip& clip, double seconds) {
    const std::size_t taper = std::min(Clip::SamplesFor(seconds), clip.Size());
    for (std::size_t i = 0; i < taper; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(taper);
        // Counts back from the end: the last sample is multiplied by 0, and the gain grows as x
        // squared towards the start of the taper.
        clip[clip.Size() - 1 - i] *= static_cast<float>(x * x);
    }
}

} // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 84 gives about 1046.5 Hz.
double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

Clip Render(const Tone& tone) {
    Clip out(tone.seconds);
    Oscillator oscillator(tone.wave);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = Time(n);
        const double vibrato = 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        const double hertz = GlideHz(tone.fromHz, tone.toHz, tone.glideSeconds, t) * vibrato;
        out[n] = static_cast<float>(oscillator.Next(hertz) * tone.envelope.At(t, tone.gate));
    }
    return out;
}

Clip Bloop(double hertz, double seconds, Random& random) {
    // The pitch falls from 1.8 times the target in 45 ms, so a 600 Hz bloop starts at 1080 Hz.
    Clip out = Render({.fromHz = hertz * 1.8,
                       .toHz = hertz,
                       .glideSeconds = 0.045,
                       .seconds = seconds,
                       .envelope = Envelope::Strike(0.003, seconds * 0.9),
                       .gate = seconds});
    Clip breath = NoiseSweep(1800.0, 700.0, 0.8, 0.02, Envelope::Strike(0.001, 0.018), random);
    out.Mix(breath, 0.0, 0.25);
    return out;
}

// Frequency modulation: a second sine at ratio times the pitch bends the carrier's phase. Its
// depth decays about three times as fast as the loudness, so the strike is bright and the ring
// nearly pure.
Clip Bell(double hertz, double seconds, double ratio, double index) {
    Clip out(seconds);
    const double decay = seconds / 4.0;
    double carrierPhase = 0.0;
    double modulatorPhase = 0.0;
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = Time(n);
        const double attack = std::min(1.0, t / 0.002);
        const double depth = index * std::exp(-t / (decay * 0.35));
        const double modulator = depth * std::sin(modulatorPhase);
        out[n] = static_cast<float>(attack * std::exp(-t / decay) * std::sin(carrierPhase + modulator));
        // Keeping two separately wrapped phases stays correct for ratios that are not whole, such
        // as 3.5.
        carrierPhase = std::fmod(carrierPhase + kTwoPi * hertz / kSampleRate, kTwoPi);
        modulatorPhase = std::fmod(modulatorPhase + kTwoPi * hertz * ratio / kSampleRate, kTwoPi);
    }
    // The decay alone only reaches e^-4, about 0.018, by the end, so the cut could still click
    // without the taper.
    TaperEnd(out, seconds * 0.2);
    return out;
}

Clip Pluck(double hertz, double seconds, double brightness, Random& random) {
    Clip out = KarplusStrong(hertz, seconds * 1.5, brightness).Pluck(seconds, random);
    // Fades the last fifth, but at most 50 ms: a 0.3 s note gets 0.05 s, a 0.2 s note 0.04 s.
    TaperEnd(out, std::min(0.05, seconds * 0.2));
    return out;
}

Clip NoiseSweep(double fromHz, double toHz, double resonance, double seconds, const Envelope& envelope,
                Random& random) {
    Clip out(seconds);
    StateVariableFilter filter(fromHz, resonance);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        const double t = Time(n);
        filter.Set(GlideHz(fromHz, toHz, seconds, t), resonance);
        out[n] = static_cast<float>(filter.Process(random.Noise()).band * envelope.At(t, seconds));
    }
    return out;
}

Clip Knock(double hertz, double resonance, double seconds, Random& random) {
    Clip out(seconds);
    StateVariableFilter filter(hertz, resonance);
    const std::size_t impulse = Clip::SamplesFor(0.002);
    for (std::size_t n = 0; n < out.Size(); ++n) {
        // Noise enters for the first 2 ms; after that the filter rings on with silent input.
        const double input = n < impulse ? random.Noise() : 0.0;
        out[n] = static_cast<float>(filter.Process(input).band);
    }
    return out;
}

Clip Thump(double fromHz, double toHz, double seconds) {
    return Render({.fromHz = fromHz,
                   .toHz = toHz,
                   .glideSeconds = seconds * 0.6,
                   .seconds = seconds,
                   .envelope = Envelope::Strike(0.004, seconds * 0.95),
                   .gate = seconds});
}

Clip Crackle(double seconds, double perSecond, Random& random) {
    Clip out(seconds);
    const auto count = static_cast<int>(seconds * perSecond);
    for (int i = 0; i < count; ++i) {
        const double at = random.Uniform(0.0, seconds * 0.85);
        const double gain = random.Uniform(0.3, 1.0) * (1.0 - at / seconds);
        out.Mix(Knock(random.Uniform(1000.0, 3000.0), 4.0, 0.025, random), at, gain);
    }
    // A late pop can outrun a short clip: at 0.1 s it may start near 0.085 s and end near 0.11 s.
    // The resize restores the length.
    out.Samples().resize(Clip::SamplesFor(seconds));
    return out;
}

void LowPass(Clip& clip, double hertz) {
    OnePoleFilter filter(OnePoleFilter::Mode::LowPass, hertz);
    for (float& s : clip.Samples())
        s = static_cast<float>(filter.Process(s));
}

void HighPass(Clip& clip, double hertz) {
    OnePoleFilter filter(OnePoleFilter::Mode::HighPass, hertz);
    for (float& s : clip.Samples())
        s = static_cast<float>(filter.Process(s));
}

void AddReverb(Clip& clip, double wet, double roomSize, double tailSeconds) {
    // Mixing in silence at zero gain only lengthens the clip, which gives the reverb room to ring
    // out; with tailSeconds 0 the length stays.
    clip.Mix(Clip(clip.Seconds() + tailSeconds), 0.0, 0.0);
    Reverb reverb(roomSize, 0.45);
    for (float& s : clip.Samples())
        s = static_cast<float>(s + wet * reverb.Process(s));
}

} // namespace soundgen
