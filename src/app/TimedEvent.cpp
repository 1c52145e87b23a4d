/*
 * Each enabling starts a coroutine that waits, then runs the action if one is set.
 */
#include "app/TimedEvent.h"

#include "platform/GameObject.h"

void TimedEvent::OnEnable() {
    StartCoroutine(Fire());
}

engine::Routine TimedEvent::Fire() {
    co_await engine::WaitForSeconds{seconds};
    if (action) action(gameObject());
}
