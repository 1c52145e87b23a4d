#include "platform/ContactDispatcher.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/Behaviour.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace engine {

namespace {

Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

/// Middle of the touching points, or between the bodies when there are none (triggers).
Vector2 ContactPoint(b2Contact& contact) {
    int count = contact.GetManifold()->pointCount;
    if (count == 0) {
        b2Vec2 a = contact.GetFixtureA()->GetBody()->GetPosition();
        b2Vec2 b = contact.GetFixtureB()->GetBody()->GetPosition();
        return ToVector(0.5f * (a + b));
    }
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    b2Vec2 sum(0, 0);
    for (int i = 0; i < count; ++i)
        sum += world.points[i];
    return ToVector((1.0f / static_cast<float>(count)) * sum);
}

} // namespace

ContactDispatcher::Report ContactDispatcher::Describe(Phase phase, const Touch& touch) {
    return {phase,
            touch.a,
            touch.b,
            touch.trigger,
            ContactPoint(*touch.contact),
            ToVector(touch.contact->GetFixtureA()->GetBody()->GetLinearVelocity()),
            ToVector(touch.contact->GetFixtureB()->GetBody()->GetLinearVelocity())};
}

void ContactDispatcher::BeginContact(b2Contact* contact) {
    Collider2D* a = Collider2D::OfFixture(*contact->GetFixtureA());
    Collider2D* b = Collider2D::OfFixture(*contact->GetFixtureB());
    if (!a || !b) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Touch touch{a, b, contact->GetFixtureA(), contact->GetFixtureB(), contact, trigger, step_};
    reports_.push_back(Describe(Phase::Enter, touch));
    touching_.push_back(std::move(touch));
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    // Called inside the step, or outside it while a fixture or body is being destroyed.
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    auto it = std::find_if(touching_.begin(), touching_.end(),
                           [&](const Touch& t) { return t.fixtureA == fa && t.fixtureB == fb; });
    if (it == touching_.end()) return;
    reports_.push_back({Phase::Exit, it->a, it->b, it->trigger, ContactPoint(*contact),
                        ToVector(fa->GetBody()->GetLinearVelocity()),
                        ToVector(fb->GetBody()->GetLinearVelocity())});
    touching_.erase(it);
}

void ContactDispatcher::Deliver() {
    // Reports made while these are handled (a behaviour switching an area off) wait for the
    // next delivery.
    // The lists are kept from step to step, so that a step allocates nothing.
    std::vector<Report> batch = std::move(spare_);
    batch.clear();
    batch.swap(reports_);
    for (const Report& report : batch)
        Send(report);

    // Stays are described before any is sent: a behaviour may end contacts and free them.
    batch.clear();
    for (const Touch& touch : touching_)
        if (touch.beganStep != step_) batch.push_back(Describe(Phase::Stay, touch));
    for (const Report& report : batch)
        Send(report);
    batch.clear();
    spare_ = std::move(batch);
}

void ContactDispatcher::Send(const Report& report) {
    SendTo(report, report.a, report.b, report.velocityB - report.velocityA);
    SendTo(report, report.b, report.a, report.velocityA - report.velocityB);
}

void ContactDispatcher::SendTo(const Report& report, const Ref<Collider2D>& own, const Ref<Collider2D>& other,
                               Vector2 relativeVelocity) {
    if (!own || !other) return;
    const auto& behaviours = own->gameObject().behaviours();
    if (behaviours.empty()) return;
    std::vector<Ref<Behaviour>> receivers = std::move(receivers_);
    receivers.assign(behaviours.begin(), behaviours.end());
    for (const Ref<Behaviour>& receiver : receivers) {
        // Any earlier call may have destroyed or switched off either side or the receiver.
        Behaviour* behaviour = receiver.Get();
        Collider2D* ownArea = own.Get();
        Collider2D* otherArea = other.Get();
        if (!behaviour || !ownArea || !otherArea || !behaviour->isActiveAndEnabled()) continue;
        if (report.trigger) {
            if (report.phase == Phase::Enter) behaviour->OnTriggerEnter2D(*otherArea);
            if (report.phase == Phase::Stay) behaviour->OnTriggerStay2D(*otherArea);
            if (report.phase == Phase::Exit) behaviour->OnTriggerExit2D(*otherArea);
            continue;
        }
        Collision2D collision{
            otherArea,        ownArea,     &otherArea->gameObject(), otherArea->attachedRigidbody(),
            relativeVelocity, report.point};
        if (report.phase == Phase::Enter) behaviour->OnCollisionEnter2D(collision);
        if (report.phase == Phase::Stay) behaviour->OnCollisionStay2D(collision);
        if (report.phase == Phase::Exit) behaviour->OnCollisionExit2D(collision);
    }
    receivers.clear();
    receivers_ = std::move(receivers);
}

} // namespace engine
