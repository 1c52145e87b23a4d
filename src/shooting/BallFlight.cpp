#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void Ball::Update() {}
void Ball::FixedUpdate() {}
void Ball::OnTriggerEnter2D(engine::Collider2D&) {}
void Ball::OnCollisionEnter2D(const engine::Collision2D&) {}
void Ball::StartBall(engine::Vector3, Ball*, bool, bool) {}
void Ball::StopBall(bool, engine::GameObject*) {}
void Ball::triggerEnter() {}
void Ball::SwitchVelocity() {}
void Ball::ExplEffect() {}
void Ball::CheckBallCrossedBorder() {}
