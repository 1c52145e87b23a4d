#include "rules/Level.h"

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/SettingsStoreMapProgressManager.h"

void Level::Start() {
    engine::SettingsStore& store = world().store();
    if (store.GetInt("Score" + std::to_string(number - 1)) > 0) {
        if (lockimage) lockimage->SetActive(false);
        if (label) label->text = std::to_string(number);
    }
    int starsCount = store.GetInt(SettingsStoreMapProgressManager::GetLevelKey(number));
    for (int i = 1; i <= starsCount; ++i)
        if (engine::Transform* star = transform().Find("Star" + std::to_string(i)))
            star->gameObject().SetActive(true);
}

void Level::StartLevel() {
    // As a tap on a marker, but the pointer is over this very button, so that guard of the map's
    // taps would turn every press away.
    if (InitScript* profile = InitScript::Instance()) profile->SelectLevel(number);
}
