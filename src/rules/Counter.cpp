#include "rules/Counter.h"

#include <fmt/format.h>
#include <string>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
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
        if (!updatingLevelText) StartCoroutine(UpdateLevelText());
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

// Every goal kind with a counter reads the same way ("3/6"); only a goal without one is an error.
void Counter::ShowTarget() {
    if (!LevelData::targetManager || !LevelData::targetManager->target) {
        dispMsg = true;
        return;
    }
    label->text =
        std::to_string(LevelData::GetTargetCount()) + "/" + std::to_string(LevelData::GetTotalTargetCount());
}

engine::Routine Counter::UpdateLevelText() {
    updatingLevelText = true;
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::WaitForEndOfFrame{};
    if (label)
        label->text = QuillonGames::LanguagePack::GetTranslatedString("TID_LEVEL") + " " +
                      std::to_string(world().store().GetInt("OpenLevel"));
    updatingLevelText = false;
}

void Counter::OnGUI() {
    if (!dispMsg) return;
    const engine::Screen& screen = world().screen();
    world().gui().Box(
        {5, static_cast<float>(screen.height() / 2 - 5), static_cast<float>(screen.width() - 10), 30},
        kNoCubsMessage);
}
