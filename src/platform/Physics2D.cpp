#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include "platform/World.h"

namespace engine {

// Interim: a bare Box2D world until the full physics lands.
struct Physics2D::Impl {
    b2World world{b2Vec2(0, -9.81f)};
};

Physics2D::Physics2D(World& world) : impl_(std::make_unique<Impl>()), world_(world) {}
Physics2D::~Physics2D() = default;
void Physics2D::Simulate(float seconds) { impl_->world.Step(seconds, 8, 3); }
b2World& Physics2D::box2d() { return impl_->world; }

} // namespace engine
