#include "rules/BeginLeafAnimation.h"

void BeginLeafAnimation::OnFinished(std::function<void()> callback) {
    StartCoroutine(WaitForFinish(std::move(callback)));
}

engine::Routine BeginLeafAnimation::WaitForFinish(std::function<void()> callback) {
    while (!finished)
        co_await engine::WaitForFixedUpdate{};
    if (callback) callback();
}
