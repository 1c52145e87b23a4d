#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void mainscript::ChangeBall() {}
Ball* mainscript::createFirstBall(engine::Vector3) { return nullptr; }
void mainscript::GetColorsInGame() {}
void mainscript::SetColorsForNewBall() {}
void mainscript::SetPower(Powerups) {}
void mainscript::connectNearBallsGlobal() {}
