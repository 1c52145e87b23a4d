/*
 * Scales the turn by frame time: at 500 degrees per second, a 0.02 s frame turns 10 degrees.
 */
#include "shooting/RotMy.h"

#include "platform/World.h"

void RotMy::Update() {
    transform().Rotate(speed * world().time().deltaTime());
}
