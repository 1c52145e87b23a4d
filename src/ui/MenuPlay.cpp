/*
 * Fills the heading and the stars from the store, using the number kept under "OpenLevel", which
 * must therefore be written before the window is enabled. Disabling the window moves the game
 * status to Map.
 */
#include "ui/MenuPlay.h"

#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/GameEvent.h"
#include "text/LanguagePack.h"

void MenuPlay::OnEnable() {
    if (title)
        title->text = QuillonGames::LanguagePack::GetTranslatedString("TID_LEVEL") + " " +
                      std::to_string(world().store().GetInt("OpenLevel"));
    ShowStars();
}

void MenuPlay::ShowStars() {
    engine::SettingsStore& store = world().store();
    int earned = store.GetInt(SettingsStoreMapProgressManager::GetLevelKey(store.GetInt("OpenLevel")));
    // With 2 earned, stars 0 and 1 are switched on and star 2 off.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (const auto& star = stars[static_cast<size_t>(i)]) star->SetActive(i < earned);
}

void MenuPlay::OnDisable() {
    // Leaving the scene is not closing the window.
    if (gameObject().destroying()) return;
    if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::Map);
}
