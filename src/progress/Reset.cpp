/*
 * Switches between the settings window and the reset question, and rebuilds the profile on
 * request. ResetPlayerData reads the sound choices, empties the store and hands them to
 * SetDefaultValues, which writes the fresh values and then resets the boosts and the map. That
 * last method is static and needs only a world, so it also works without a Reset object.
 */
#include "progress/Reset.h"

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "rules/BoostVariables.h"
#include "ui/SoundBase.h"

namespace {

void PlayClick() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
}

} // namespace

void Reset::ShowWindow() {
    PlayClick();
    if (windowWithQuestion) windowWithQuestion->SetActive(true);
    if (winSettings) winSettings->SetActive(false);
}

void Reset::HideWindow() {
    if (winSettings) winSettings->SetActive(true);
}

void Reset::HideWindowAferReset() {
    if (windowWithQuestion) windowWithQuestion->SetActive(false);
    if (winSettings) winSettings->SetActive(true);
}

void Reset::ResetPlayerData() {
    PlayClick();
    engine::SettingsStore& store = world().store();
    // Both choices have to be read before DeleteAll, which removes them along with everything
    // else.
    const float music = store.GetFloat("Music");
    const int sound = store.GetInt("Sound");
    store.DeleteAll();
    SetDefaultValues(world(), music, sound);
    HideWindowAferReset();
}

void Reset::SetDefaultValues(engine::World& world, float music, int sound) {
    engine::SettingsStore& store = world.store();
    // Without a LevelEditorBase the fresh profile starts with no gems.
    const int firstGems = LevelEditorBase::THIS ? LevelEditorBase::THIS->FirstGems : 0;
    if (InitScript* profile = InitScript::Instance()) {
        profile->SetGems(firstGems);
    } else {
        engine::Log::Warning("Reset without a profile controller: the gems are written directly");
        // The static count and the stored one are set together, so memory and store agree.
        InitScript::Gems = firstGems;
        store.SetInt("Gems", firstGems);
    }
    store.SetInt("Lauched", 1);
    store.SetFloat("Music", music);
    store.SetInt("Sound", sound);
    store.Save();
    BoostVariables::ResetBoosts();
    // The map is reset last, after the store already holds the fresh values; where no map exists,
    // this step is skipped.
    if (LevelsMap* map = LevelsMap::Instance()) map->Reset();
}
