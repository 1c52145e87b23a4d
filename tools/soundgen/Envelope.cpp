#include "Envelope.h"

#include <algorithm>

namespace soundgen {
namespace {

// Quadratic fall: quick at first, gentle at the end, like a real decay.
double Fall(double x) {
    const double left = 1.0 - std::clamp(x, 0.0, 1.0);
    return left * left;
}

} // namespace

double Envelope::Held(double t) const {
    if (t < attack_) return t / attack_;
    if (t < attack_ + decay_) return sustain_ + (1.0 - sustain_) * Fall((t - attack_) / decay_);
    return sustain_;
}

double Envelope::At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return Held(t);
    if (release_ <= 0.0) return 0.0;
    return Held(gate) * Fall((t - gate) / release_);
}

} // namespace soundgen
