/*
 * Pages through a list of windows by keeping one index, curId, and showing the page that matches
 * it. Next and Previous both go through Turn, which checks the range before it changes anything.
 * Closing opens the pause or settings window, depending on the scene, before this object is
 * destroyed.
 */
#include "ui/Help.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "ui/BackButton.h"
#include "ui/MenuManager.h"
#include "ui/Quitting.h"
#include "ui/SoundBase.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void Help::OnEnable() {
    curId = 0;
    ShowPage(curId);
    UpdateButtons();
}

void Help::Update() {
    // The press is claimed only when there is one, and the window closes only if the claim
    // succeeds.
    if (world().input().BackPressed() && BackButton::ClaimPress(gameObject())) Close();
}

void Help::ShowPage(int page) {
    for (int i = 0; i < PageCount(); ++i)
        SetShown(windows[static_cast<size_t>(i)], i == page);
}

void Help::UpdateButtons() {
    SetShown(previousButton, curId > 0);
    SetShown(nextButton, curId == 0 || curId < PageCount() - 1);
}

void Help::Turn(int step) {
    int page = curId + step;
    // With three pages, Next on page 2 gives 3 and returns here, with no sound and no change.
    if (page < 0 || page >= PageCount()) return;
    curId = page;
    ShowPage(curId);
    if (SoundBase* sound = SoundBase::Instance()) {
        sound->PlaySound(sound->click);
        sound->PlaySound(SoundBase::At(sound->swish, 0));
    }
    UpdateButtons();
}

void Help::Next() {
    Turn(1);
}

void Help::Previous() {
    Turn(-1);
}

void Help::Close() {
    engine::Log::Info("Close help");
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
    if (MenuManager* menus = MenuManager::Instance()) {
        if (world().ActiveSceneName() == "game") {
            MenuManager::Show(menus->MenuPause, "MenuPause");
        } else {
            MenuManager::Show(menus->MenuSettings, "MenuSettings");
            if (Quitting* quitting = Quitting::instance()) quitting->Hold();
        }
    }
    world().Destroy(gameObject());
}
