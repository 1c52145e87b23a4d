#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

engine::Routine Ball::DetectSquare(engine::Vector2) { co_return; }
engine::Routine Ball::pullToMesh(engine::Ref<engine::GameObject>, std::function<void()>) { co_return; }
Square* Ball::SetMesh(engine::Collider2D&, Square* busyMesh) { return busyMesh; }
void Ball::connectNearBalls() {}
void Ball::AfterStopBall() {}
Square* Ball::GetSquare(int, int) const { return nullptr; }
