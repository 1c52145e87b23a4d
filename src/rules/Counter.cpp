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
    const std::string& name = gameObject().name();
    if (name == "Moves")
        shows_ = Shows::Moves;
    else if (name == "Scores" || name == "Score")
        shows_ = Shows::Score;
    else if (name == "Level")
        shows_ = Shows::Level;
    else if (name == "Target")
        shows_ = Shows::Target;
    else if (name == "Gems")
        shows_ = Shows::Gems;
    else if (name == "PriceRefill")
        shows_ = Shows::PriceRefill;
    else if (name == "FailedExtraMoves")
        shows_ = Shows::FailedExtraMoves;
}

template <class Make> void Counter::Write(const Inputs& inputs, Make&& make) {
    if (writtenFrom_ == inputs && label->text == written_) return;
    written_ = make();
    writtenFrom_ = inputs;
    label->text = written_;
}

void Counter::Update() {
    if (!label) return;
    switch (shows_) {
    case Shows::Moves:
        ShowMoves();
        break;
    case Shows::Score: {
        int score = mainscript::Score();
        Write({static_cast<double>(score)}, [score] { return std::to_string(score); });
        break;
    }
    case Shows::Level:
        // Once the texts are loaded the label is written at once, with no routine per frame.
        if (!updatingLevelText) {
            if (QuillonGames::LanguagePack::IsLanguageLoaded())
                WriteLevelText();
            else
                StartCoroutine(UpdateLevelText());
        }
        break;
    case Shows::Target:
        ShowTarget();
        break;
    case Shows::Gems:
        Write({static_cast<double>(InitScript::Gems)}, [] { return std::to_string(InitScript::Gems); });
        break;
    case Shows::PriceRefill:
        if (const LevelEditorBase* catalogue = LevelEditorBase::THIS)
            Write({static_cast<double>(catalogue->CostIfRefill)},
                  [catalogue] { return std::to_string(catalogue->CostIfRefill); });
        break;
    case Shows::FailedExtraMoves:
        if (const LevelEditorBase* catalogue = LevelEditorBase::THIS)
            Write({static_cast<double>(catalogue->ExtraFailedMoves)},
                  [catalogue] { return "+" + std::to_string(catalogue->ExtraFailedMoves); });
        break;
    case Shows::Nothing:
        break;
    }
}

void Counter::ShowMoves() {
    // The shortest form that reads back the same: whole numbers print without a decimal point.
    float moves = LevelData::limitAmount;
    Write({static_cast<double>(moves)}, [moves] { return fmt::format("{}", moves); });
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
    bool round = LevelData::GetTarget() == TargetType::Round;
    Write({static_cast<double>(count), static_cast<double>(total), round ? 1.0 : 0.0}, [=] {
        return round ? std::to_string(std::max(0, total - count))
                     : std::to_string(count) + "/" + std::to_string(total);
    });
}

engine::Routine Counter::UpdateLevelText() {
    updatingLevelText = true;
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::WaitForEndOfFrame{};
    WriteLevelText();
    updatingLevelText = false;
}

void Counter::WriteLevelText() {
    // Made once: the label is written every frame.
    static const std::string kLevelTextId = "TID_LEVEL", kOpenLevelKey = "OpenLevel";
    if (label)
        label->text = QuillonGames::LanguagePack::GetTranslatedString(kLevelTextId) + " " +
                      std::to_string(world().store().GetInt(kOpenLevelKey));
}
