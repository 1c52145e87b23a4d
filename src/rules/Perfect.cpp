/*
 * Shows a random praise text each time the banner is enabled, then hides its own object after the
 * set time, ready to be enabled again.
 */
#include "rules/Perfect.h"

#include "platform/GameObject.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/LanguagePack.h"

void Perfect::Awake() {
    if (!text) text = gameObject().GetComponentInChildren<engine::UiText>(true);
}

void Perfect::OnEnable() {
    StartCoroutine(Show());
}

engine::Routine Perfect::Show() {
    // The text is looked up once, so the language must be loaded before that.
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::NextFrame{};
    if (text && !ids.empty())
        text->text = QuillonGames::LanguagePack::GetTranslatedString(
            ids[static_cast<size_t>(world().random().Range(0, static_cast<int>(ids.size())))]);
    co_await engine::WaitForSeconds{kShownSeconds};
    gameObject().SetActive(false);
}
