/*
 * Looks up the open level's number, then the score stored under that number, so level 12 reads
 * "Score12". The label is searched for again on each enable and emptied on disable.
 */
#include "ui/Offlineleadboard.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/UiText.h"
#include "platform/World.h"

void Offlineleadboard::OnEnable() {
    engine::Transform* slot = transform().Find("Slot/Score");
    label = slot ? slot->gameObject().GetComponent<engine::UiText>() : nullptr;
    if (!label) return;
    engine::SettingsStore& store = world().store();
    label->text = std::to_string(store.GetInt("Score" + std::to_string(store.GetInt("OpenLevel"))));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}
