/*
 * Builds ready-made objects in a World and turns what physics reports into strings that tests can
 * compare. The Make functions create an object, place it and add its collider, with MakeBall
 * adding a moving body on top of MakeCircle. ContactRecorder passes every callback through one
 * method, so contacts of all kinds share one list in the order they arrived. The Names overloads
 * keep the order of their input, so result order can be tested as well.
 */
#pragma once
// Small scene builders and a contact recorder shared by the physics tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace engine::testing {

/// Writes every contact callback as "<kind> <other object>", e.g. "trigger enter Zone".
class ContactRecorder : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger enter", other, &onTriggerEnter); }
    void OnTriggerStay2D(Collider2D& other) override { Note("trigger stay", other, nullptr); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger exit", other, nullptr); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Keeps a copy, as the argument is just a reference to the caller's object. The entries
        // line up with the "collision enter" events, one for each.
        collisions.push_back(c);
        Note("collision enter", *c.collider, nullptr);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision stay", *c.collider, nullptr); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision exit", *c.collider, nullptr); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }

    std::vector<std::string> events;
    std::vector<Collision2D> collisions;
    // Optional; runs on trigger enter alone, so a test can act in the middle of a callback.
    std::function<void(Collider2D&)> onTriggerEnter;

private:
    void Note(const std::string& kind, Collider2D& other, std::function<void(Collider2D&)>* hook) {
        // Recorded before the hook runs, so events that the hook itself causes come later in the
        // list.
        events.push_back(kind + " " + other.gameObject().name());
        // Checks the pointer, null for the other kinds, and then the function, since calling an
        // empty std::function throws.
        if (hook && *hook) (*hook)(other);
    }
};

inline GameObject& MakeBox(World& world, const std::string& name, Vector2 position, Vector2 size = {1, 1},
                           Transform* parent = nullptr) {
    GameObject& o = world.CreateGameObject(name, parent);
    o.transform().setPosition(position);
    o.AddComponent<BoxCollider2D>().setSize(size);
    return o;
}

inline GameObject& MakeCircle(World& world, const std::string& name, Vector2 position, float radius = 0.5f) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().setPosition(position);
    o.AddComponent<CircleCollider2D>().setRadius(radius);
    return o;
}

/// A circle on a body that ignores gravity and moves at `velocity`.
inline GameObject& MakeBall(World& world, const std::string& name, Vector2 position, Vector2 velocity,
                            float radius = 0.25f) {
    GameObject& o = MakeCircle(world, name, position, radius);
    auto& body = o.AddComponent<Rigidbody2D>();
    // Without gravity the ball keeps its given velocity until something else acts on it.
    body.setGravityScale(0);
    body.setVelocity(velocity);
    return o;
}

inline std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const Collider2D* c : colliders)
        out.push_back(c->gameObject().name());
    return out;
}

inline std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit2D& h : hits)
        out.push_back(h.gameObject()->name());
    return out;
}

} // namespace engine::testing
