/*
 * Update starts a delayed question when the back key is pressed, and Hold stops that coroutine
 * before it can show the menu.
 */
#include "ui/Quitting.h"

#include "platform/Input.h"
#include "platform/World.h"
#include "ui/MenuManager.h"

engine::Ref<Quitting> Quitting::instance_;

namespace {
constexpr float kDelaySeconds = 0.2f;
}

void Quitting::Awake() {
    instance_ = this;
}

void Quitting::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void Quitting::Update() {
    if (!hold && world().input().BackPressed()) StartCoroutine(AskAfterDelay());
}

void Quitting::Hold() {
    // This also ends an earlier HoldFor, so calling Hold again restarts the full 0.2 s wait.
    StopAllCoroutines();
    StartCoroutine(HoldFor());
}

engine::Routine Quitting::AskAfterDelay() {
    co_await engine::WaitForSeconds{kDelaySeconds};
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowBeAwareOfQuitting();
}

engine::Routine Quitting::HoldFor() {
    hold = true;
    co_await engine::WaitForSeconds{kDelaySeconds};
    hold = false;
}
