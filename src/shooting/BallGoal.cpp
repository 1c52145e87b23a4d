#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

engine::Routine Ball::FlyToTarget() { co_return; }
void Ball::PopupScore(int, engine::Vector3) {}
engine::Color Ball::GetScoreColor() const { return {}; }
