#pragma once
// Attack-decay-sustain-release envelope, evaluated at a time rather than stepped.

namespace soundgen {

class Envelope {
public:
    /// Times in seconds, sustain as a level 0..1.
    Envelope(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}
    /// A struck sound: rises over attack, dies away over decay.
    static Envelope Strike(double attack, double decay) { return Envelope(attack, decay, 0.0, 0.0); }

    /// Level at time t for a note held for gate seconds.
    double At(double t, double gate) const;
    /// Level at time t for a note held until it has decayed.
    double At(double t) const { return At(t, attack_ + decay_); }

private:
    double Held(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

} // namespace soundgen
