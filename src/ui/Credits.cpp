/*
 * Opens the credits window at once and fills it from coroutines, because the translated text may
 * not be loaded yet. FillText waits for the language, then hands over to RebuildNextFrame.
 */
#include "ui/Credits.h"

#include "platform/GameObject.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"
#include "text/ScrollText.h"
#include "ui/SoundBase.h"

void Credits::ShowCredits() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
    if (creditsWindow) creditsWindow->SetActive(true);
    StartCoroutine(FillText());
}

engine::Routine Credits::FillText() {
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::WaitForEndOfFrame{};
    if (creditsText) creditsText->text = QuillonGames::LanguagePack::GetTranslatedString(kTextId);
    if (creditsScTxt) creditsScTxt->Rebuild();
    StartCoroutine(RebuildNextFrame());
}

// The box measures its text once more when it has been laid out on screen.
engine::Routine Credits::RebuildNextFrame() {
    co_await engine::NextFrame{};
    if (creditsScTxt) creditsScTxt->Rebuild();
    // Hidden last, so the settings window stays up until the text is filled and measured twice.
    if (settingsWindow) settingsWindow->SetActive(false);
}
