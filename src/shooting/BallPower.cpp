#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void Ball::ExecutePowerup(std::function<void()> callback) { if (callback) callback(); }
void Ball::ExecutPowerupsAround(std::function<void()> callback) { if (callback) callback(); }
void Ball::ExplFireballEffect() {}
void Ball::PlayPowerUpSound() {}
