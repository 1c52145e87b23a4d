#pragma once
// Collects Box2D's contact begin/end reports during a step and hands them to the behaviours of
// both objects once the step is over (enter, then stay for older contacts; exit when apart).
// Reports hold weak references only: behaviours may destroy anything while they are handled.

#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/Math.h"
#include "platform/Ref.h"

class b2Contact;
class b2Fixture;

namespace engine {

class Behaviour;
class Collider2D;
class GameObject;

class ContactDispatcher : public b2ContactListener {
public:
    /// Marks the step whose new contacts follow (contacts older than it get a stay).
    void BeginStep(std::uint64_t step) { step_ = step; }
    /// Hands every report collected since the last delivery to the behaviours, then a stay for
    /// every pair still touching that did not begin this step.
    void Deliver();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Report {
        Phase phase;
        Ref<Collider2D> a, b;
        bool trigger;
        Vector2 point;
        Vector2 velocityA, velocityB;
    };
    struct Touch {
        Ref<Collider2D> a, b;
        const b2Fixture* fixtureA;
        const b2Fixture* fixtureB;
        b2Contact* contact;
        bool trigger;
        std::uint64_t beganStep;
    };

    static Report Describe(Phase phase, const Touch& touch);
    void Send(const Report& report);
    void SendTo(const Report& report, const Ref<Collider2D>& own, const Ref<Collider2D>& other,
                Vector2 relativeVelocity);

    std::vector<Report> reports_;
    /// Room kept for the next delivery's reports and receivers (taken while in use, so that a
    /// delivery started from a behaviour gets lists of its own).
    std::vector<Report> spare_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<Touch> touching_;
    std::uint64_t step_ = 0;
};

} // namespace engine
