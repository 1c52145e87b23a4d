#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void Ball::DestroyMatchColors() {}
void Ball::checkNearestColor(std::function<void()>) {}
std::vector<engine::GameObject*> Ball::FindBallsByColor(ItemColor) const { return {}; }
bool Ball::ColorComparision(const Ball&, ItemColor) const { return false; }
void Ball::checkNextNearestColor(std::vector<engine::Ref<Ball>>&, int) {}
bool Ball::findInArray(const std::vector<engine::Ref<Ball>>&, const Ball*) { return false; }
std::vector<engine::Ref<Ball>>& Ball::addFrom(const std::vector<engine::Ref<Ball>>&, std::vector<engine::Ref<Ball>>& b2) { return b2; }
void Ball::destroy(bool, const std::vector<Powerups>*, std::function<void()>) {}
void Ball::CheckNearBreakable() {}
void Ball::OpenBreakableBall() {}
bool Ball::checkNearestBall(std::vector<engine::Ref<Ball>>&) { return false; }
void bouncer::checkNextNearestColor(std::vector<engine::Ref<Ball>>&, int) {}
bool bouncer::findInArray(const std::vector<engine::Ref<Ball>>&, const Ball*) { return false; }
