/*
 * Schedules its object's destruction whenever it is enabled; hiding only deactivates it.
 */
#include "shooting/AutoDestroy.h"

#include "platform/World.h"

void AutoDestroy::OnEnable() {
    world().Destroy(gameObject(), sec);
}

void AutoDestroy::Hide() {
    gameObject().SetActive(false);
}
