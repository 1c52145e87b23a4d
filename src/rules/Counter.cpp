#include "rules/Counter.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/GameEvent.h"
#include "rules/TargetManager.h"
#include "shooting/mainscript.h"
#include "text/CustomOutline.h"
#include "text/LanguagePack.h"
#include "ui/SoundBase.h"

void Counter::Start() {
    label = GetComponent<engine::UiText>();
}

void Counter::Update() {
    if (!label) return;
    const std::string& name = gameObject().name();
    if (name == "Moves") {
        ShowMoves();
    } else if (name == "Scores" || name == "Score") {
        label->text = std::to_string(mainscript::Score());
    } else if (name == "Level") {
        // Once the texts are loaded the label is written at once, with no routine per frame.
        if (!updatingLevelText) {
            if (QuillonGames::LanguagePack::IsLanguageLoaded())
                WriteLevelText();
            else
                StartCoroutine(UpdateLevelText());
        }
    } else if (name == "Target") {
        ShowTarget();
    } else if (name == "Gems") {
        label->text = std::to_string(InitScript::Gems);
    } else if (name == "PriceRefill") {
        if (LevelEditorBase::THIS) label->text = std::to_string(LevelEditorBase::THIS->CostIfRefill);
    } else if (name == "FailedExtraMoves") {
        if (LevelEditorBase::THIS)
            label->text = "+" + std::to_string(LevelEditorBase::THIS->ExtraFailedMoves);
    }
}

void Counter::ShowMoves() {
    // The shortest form that reads back the same: whole numbers print without a decimal point.
    label->text = fmt::format("{}", LevelData::limitAmount);
    if (LevelData::limitAmount <= kLowMoves && GameEvent::Playing()) WarnLowMoves();
}

// Nothing turns the colour or the outline back: once warned, the label stays red.
void Counter::WarnLowMoves() {
    label->color = engine::Color{1, 0, 0, 1};
    if (auto* outline = label->GetComponent<QuillonGames::CustomOutline>()) outline->setEnabled(true);
    auto* pulse = GetComponent<engine::Animation>();
    if (!pulse || pulse->IsPlaying()) return;
    pulse->Play();
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->alert);
}

// Cubs freed and top-row cells cleared count up to their total; a round board counts down the
// bubbles still around its centre. Every goal kind has its counter, so a player never sees a
// developer's message here.
void Counter::ShowTarget() {
    if (!LevelData::targetManager) return;
    int count = LevelData::GetTargetCount(), total = LevelData::GetTotalTargetCount();
    if (LevelData::GetTarget() == TargetType::Round)
        label->text = std::to_string(std::max(0, total - count));
    else
        label->text = std::to_string(count) + "/" + std::to_string(total);
}

engine::Routine Counter::UpdateLevelText() {
    updatingLevelText = true;
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::WaitForEndOfFrame{};
    WriteLevelText();
    updatingLevelText = false;
}

void Counter::WriteLevelText() {
    if (label)
        label->text = QuillonGames::LanguagePack::GetTranslatedString("TID_LEVEL") + " " +
                      std::to_string(world().store().GetInt("OpenLevel"));
}
