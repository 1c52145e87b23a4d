/*
 * Plays the object's animation on waking and parks each callback in a coroutine that polls a flag
 * set by the animation's finish event.
 */
#include "rules/BeginLeafAnimation.h"

#include "platform/Animation.h"
#include "platform/GameObject.h"

void BeginLeafAnimation::Awake() {
    auto* growth = GetComponent<engine::Animation>();
    if (!growth) return;
    // The event may fire after the leaf is gone, hence the checked Ref.
    growth->Finished.Add([self = engine::Ref<BeginLeafAnimation>(this)](const std::string&) {
        if (self) self->OnFinishedAnimation();
    });
    growth->Play();
}

void BeginLeafAnimation::OnFinished(std::function<void()> callback) {
    StartCoroutine(WaitForFinish(std::move(callback)));
}

engine::Routine BeginLeafAnimation::WaitForFinish(std::function<void()> callback) {
    while (!finished)
        co_await engine::WaitForFixedUpdate{};
    if (callback) callback();
}
