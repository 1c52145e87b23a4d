/*
 * Flips a stored setting between 0 and 1 and saves it. The picture is redrawn from the stored
 * value, both on enable and after a toggle, so the two cannot drift apart here.
 */
#include "ui/ColourBlindSwitch.h"

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "shooting/ColourSymbol.h"

void ColourBlindSwitch::OnEnable() {
    ShowState();
}

void ColourBlindSwitch::Toggle() {
    engine::SettingsStore& store = world().store();
    store.SetInt(ColourSymbol::kSetting, ColourSymbol::On(world()) ? 0 : 1);
    store.Save();
    ShowState();
}

void ColourBlindSwitch::ShowState() {
    if (engine::Transform* picture = transform().childCount() > 0 ? transform().GetChild(0) : nullptr)
        picture->gameObject().SetActive(!ColourSymbol::On(world()));
}
