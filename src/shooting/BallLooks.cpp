#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void Ball::HideBallAndPrefabs() {}
engine::Routine Ball::Cub_idle() { co_return; }
void Ball::PlayHitAnim(engine::Vector3, std::map<const engine::GameObject*, bool>&) {}
void Ball::PlayHitAnimCorStart(engine::Vector3, float, std::map<const engine::GameObject*, bool>&) {}
engine::Routine Ball::PlayHitAnimCor(engine::Vector3, float) { co_return; }
void Ball::FindLight(engine::GameObject*) {}
