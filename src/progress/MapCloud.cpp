/*
 * Moves the object sideways by frame time and shifts it one whole span back at either limit,
 * keeping the overshoot.
 */
#include "progress/MapCloud.h"

#include "platform/World.h"

void MapCloud::Update() {
    engine::Vector3 at = transform().position();
    at.x += speed * world().time().deltaTime();
    float span = maxX - minX;
    if (at.x > maxX) at.x -= span;
    if (at.x < minX) at.x += span;
    transform().setPosition(at);
}
