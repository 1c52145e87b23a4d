/*
 * Starts an endless loop on waking that fires the animator's idle trigger, drawing a new 10 to 20
 * second wait each round.
 */
#include "rules/cub_in_bubble.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/World.h"

void cub_in_bubble::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    StartCoroutine(Idle());
}

engine::Routine cub_in_bubble::Idle() {
    while (true) {
        co_await engine::WaitForSeconds{static_cast<float>(world().random().Range(10, 20))};
        if (anim) anim->SetTrigger("idle");
    }
}
