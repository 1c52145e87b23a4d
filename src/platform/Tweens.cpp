/*
 * Moves objects from one point to another over game time. MoveTo and MoveBy work out the end
 * points and pass them to Begin, which replaces the object's running move. Update then places each
 * object by the clock, eased through Ease, drops finished moves and calls their completions last.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace engine {

float Ease(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
    case EaseType::linear: return t;
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return t * (2 - t);
    case EaseType::easeInOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: return 1 - std::pow(1 - t, 3.0f);
    case EaseType::easeInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The formula alone would end near 0.999, so the end value is returned outright.
    case EaseType::easeOutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    // Dips below 0 before it rises: t = 0.5 gives about -0.088.
    case EaseType::easeInBack: return 2.70158f * t * t * t - 1.70158f * t * t;
    case EaseType::easeOutBack: {
        float u = t - 1;
        return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
    }
    // Four parabolas, each shifted to its own centre. For t = 0.5 the second applies: t becomes
    // about -0.045 and the result about 0.766.
    case EaseType::easeOutBounce: {
        const float n = 7.5625f, d = 2.75f;
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
        if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    case EaseType::spring:
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    }
    return t;
}

void Tweens::Begin(GameObject& object, Vector3 from, Vector3 to, TweenArgs args) {
    // Keeps one move per object; the completion of the replaced move is dropped uncalled.
    Stop(object);
    tweens_.push_back({Ref<GameObject>(object), from, to, world_.time().timeAsDouble(), std::max(args.time, 0.0f),
                       args.easetype, args.isLocal, std::move(args.onComplete)});
}

void Tweens::MoveTo(GameObject& object, TweenArgs args) {
    Vector3 from = args.isLocal ? object.transform().localPosition() : object.transform().position();
    // Copied out before args is moved from in the call below.
    Vector3 to = args.position;
    Begin(object, from, to, std::move(args));
}

void Tweens::MoveBy(GameObject& object, Vector3 amount, TweenArgs args) {
    Vector3 from = args.isLocal ? object.transform().localPosition() : object.transform().position();
    Begin(object, from, from + amount, std::move(args));
}

void Tweens::Stop(const GameObject& object) {
    std::erase_if(tweens_, [&](const Move& m) { return m.object.Raw() == &object; });
}

bool Tweens::IsMoving(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Move& m) { return m.object.Get() == &object; });
}

void Tweens::Update(float) {
    double now = world_.time().timeAsDouble();
    std::vector<std::function<void()>> completions;
    std::erase_if(tweens_, [&](Move& m) {
        GameObject* o = m.object.Get();
        // A move whose object is gone or being destroyed ends without its completion.
        if (!o || o->destroying()) return true;
        // Progress comes from the start time, not from summed frame steps: a 2 second move begun
        // at 10 stands at 0.25 when the clock shows 10.5. A zero duration finishes at once and
        // avoids the division.
        float t = m.duration <= 0 ? 1.0f : static_cast<float>((now - m.start) / m.duration);
        bool finished = t >= 1.0f;
        // The last step uses the target itself, so neither easing nor rounding can leave the
        // object beside it.
        Vector3 p = finished ? m.to : Vector3::Lerp(m.from, m.to, Ease(m.ease, t));
        if (m.isLocal)
            o->transform().setLocalPosition(p);
        else
            o->transform().setPosition(p);
        // Moved out because returning true erases the entry that holds it.
        if (finished && m.onComplete) completions.push_back(std::move(m.onComplete));
        return finished;
    });
    // Completions may start new moves, so they run once the list is settled.
    for (auto& done : completions) done();
}

} // namespace engine
