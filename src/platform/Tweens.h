#pragma once
// Tweening: move a scene object to a position or by an offset over a time, with an ease type
// and a completion call. A new move of an object replaces the move it had.

#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {

class GameObject;
class World;

enum class EaseType {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeOutExpo,
    easeInBack,
    easeOutBack,
    easeOutBounce,
    spring,
};

/// Eased progress for t in 0..1.
float Ease(EaseType type, float t);

/// The key-value arguments of a move: "position", "time", "easetype", "onComplete".
struct TweenArgs {
    Vector3 position;
    float time = 1.0f;
    EaseType easetype = EaseType::easeOutExpo;
    std::function<void()> onComplete;
    /// Move in the parent's space instead of world space.
    bool isLocal = false;
};

class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}

    /// Moves the object to args.position over args.time.
    void MoveTo(GameObject& object, TweenArgs args);
    /// Moves the object by `amount` over args.time (args.position is ignored).
    void MoveBy(GameObject& object, Vector3 amount, TweenArgs args);
    /// Stops the object's move without its completion call.
    void Stop(const GameObject& object);
    bool IsMoving(const GameObject& object) const;
    size_t ActiveCount() const { return tweens_.size(); }

    /// Advances every move; completion calls run after their object reached its target.
    void Update(float deltaTime);

private:
    struct Move {
        Ref<GameObject> object;
        Vector3 from, to;
        double start;
        float duration;
        EaseType ease;
        bool isLocal;
        std::function<void()> onComplete;
    };
    void Begin(GameObject& object, Vector3 from, Vector3 to, TweenArgs args);

    World& world_;
    std::vector<Move> tweens_;
};

} // namespace engine
