/*
 * Turns the level's target into an index into the text ids; a target outside the table leaves the
 * label as it was.
 */
#include "ui/GoalText.h"

#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/UiText.h"
#include "text/LanguagePack.h"

void GoalText::OnEnable() {
    auto* label = GetComponent<engine::UiText>();
    auto kind = static_cast<size_t>(LevelData::GetTarget());
    if (!label || kind >= kIds.size()) return;
    label->text = QuillonGames::LanguagePack::GetTranslatedString(kIds[kind]);
}
