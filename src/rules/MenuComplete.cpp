/*
 * Resets the stars when the window is enabled, then fills it in once its opening animation has
 * ended. Three routines run side by side from there: one reveals the earned stars with their
 * sounds, the other two count up the score and the reward.
 */
#include "rules/MenuComplete.h"

#include "platform/GameObject.h"
#include "platform/UiText.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"
#include "text/TextFormat.h"
#include "ui/SoundBase.h"

void MenuComplete::OnEnable() {
    for (const auto& star : stars)
        if (star) star->SetActive(false);
}

void MenuComplete::OnAnimationFinished() {
    StartCoroutine(ShowStars());
    StartCoroutine(CountUp(score, "TID_SCORE", mainscript::score, kScoreStep));
    StartCoroutine(CountUp(reward, "TID_REWARD", mainscript::reward, 1));
}

engine::Routine MenuComplete::ShowStars() {
    mainscript* controller = mainscript::Instance();
    int earned = controller ? controller->stars : 0;
    for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i) {
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->SetActive(true);
        if (SoundBase* sound = SoundBase::Instance())
            sound->PlaySound(SoundBase::At(sound->starsAfterWin, static_cast<size_t>(i)));
        co_await engine::WaitForSeconds{kStarSeconds};
    }
}

// Waits for the language first, since the label's wording comes from it. A total of 1200 in steps
// of 500 shows 0, 500 and 1000; the line after the loop then sets the exact 1200.
engine::Routine MenuComplete::CountUp(engine::Ref<engine::UiText> label, std::string id, int total,
                                      int step) {
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::NextFrame{};
    for (int i = 0; i <= total; i += step) {
        if (label) label->text = QuillonGames::TextFormat::LabelValue(id, std::to_string(i));
        co_await engine::WaitForSeconds{0.00001f};
    }
    if (label) label->text = QuillonGames::TextFormat::LabelValue(id, std::to_string(total));
}
