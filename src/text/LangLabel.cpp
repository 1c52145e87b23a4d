/*
 * Start takes the label on its own object and launches Fill, which waits for the language pack
 * across frames and then writes the text.
 */
#include "text/LangLabel.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "text/LanguagePack.h"

namespace QuillonGames {

void LangLabel::Start() {
    if (stringID.empty()) return;
    text = GetComponent<engine::UiText>();
    if (!text) {
        engine::Log::Error("LangLabel " + gameObject().name() + ": no text label for " + stringID);
        return;
    }
    StartCoroutine(Fill());
}

engine::Routine LangLabel::Fill() {
    // The first check triggers the load itself, so no earlier set-up call is needed.
    while (!LanguagePack::IsLanguageLoaded())
        co_await engine::WaitForEndOfFrame{};
    // Tested again because frames may have passed since Start checked it.
    if (text) text->text = LanguagePack::GetTranslatedString(stringID);
}

} // namespace QuillonGames
