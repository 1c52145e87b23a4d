/*
 * Maps a boost to one index that picks both its picture and its text id. The picture is set at
 * once, while the text waits in a coroutine until the language is loaded.
 */
#include "ui/PurchasedMenu.h"

#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"

size_t PurchasedMenu::EntryOf(BoostType bType) {
    switch (bType) {
    case BoostType::ExtraSwitchBallsBoost:
        return 2;
    case BoostType::AimBoost:
        return 1;
    default:
        return 0;
    }
}

void PurchasedMenu::SetIconSprite(BoostType bType) {
    size_t index = EntryOf(bType);
    if (icon && index < sprites.size()) {
        icon->sprite = sprites[index];
        icon->SetNativeSize();
        icon->transform().setLocalScale({2, 2, 2});
    }
    // Stops a text still waiting from an earlier boost, which could otherwise overwrite this one.
    StopAllCoroutines();
    if (index < ids.size()) StartCoroutine(SetText(ids[index]));
}

engine::Routine PurchasedMenu::SetText(std::string id) {
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::NextFrame{};
    if (text) text->text = QuillonGames::LanguagePack::GetTranslatedString(id);
}
