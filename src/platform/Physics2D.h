#pragma once
// 2D physics on Box2D (being written).

namespace engine {

class World;

class Physics2D {
public:
    explicit Physics2D(World& world) : world_(world) {}
    /// One physics step: sync moved transforms, step, deliver contacts.
    void Simulate(float seconds) { (void)seconds; (void)world_; }

private:
    World& world_;
};

} // namespace engine
