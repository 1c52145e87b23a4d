/*
 * Starts each dot at the first waypoint and, while its line is being drawn, hides a dot whose
 * start and next points coincide and sends a dot standing exactly on its next point back to its
 * start.
 */
#include "shooting/LinePoint.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/DrawLine.h"

void LinePoint::Awake() {
    transform().setPosition(DrawLine::waypoints[0]);
    ++nextWayPoint;
}

void LinePoint::Update() {
    if (!drawLine || !drawLine->draw) return;
    if (startPoint == nextPoint)
        if (engine::SpriteRenderer* picture = Picture()) picture->setEnabled(false);
    timeLerped += world().time().deltaTime();
    if (transform().position().xy() == nextPoint) {
        nextWayPoint = 0;
        engine::Vector3 at = transform().position();
        transform().setPosition({startPoint.x, startPoint.y, at.z});
    }
}

engine::SpriteRenderer* LinePoint::Picture() {
    // The flag records the search itself, so a dot without a picture is not searched again.
    if (!pictureLookedUp_) {
        picture_ = GetComponent<engine::SpriteRenderer>();
        pictureLookedUp_ = true;
    }
    return picture_.Get();
}
