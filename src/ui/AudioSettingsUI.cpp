/*
 * Reads back the settings that AnimationManager's SoundOff and MusicOff store, so a reopened
 * settings window matches them.
 */
#include "ui/AudioSettingsUI.h"

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "ui/SoundBase.h"

void AudioSettingsUI::OnEnable() {
    const std::string& name = gameObject().name();
    if (name != "MusicOn" && name != "SoundOn") return;
    engine::SettingsStore& store = world().store();
    bool off = false;
    if (name == "MusicOn") {
        // Music is stored as a float volume, Sound as an integer flag.
        off = store.GetFloat("Music") == 0.0f;
    } else {
        off = store.GetInt("Sound") == 0;
        world().audio().mixer().SetFloat(SoundBase::kMixerParameter, SoundBase::MixerDecibels(!off));
    }
    // A switch without children has no picture to update.
    if (engine::Transform* picture = transform().childCount() > 0 ? transform().GetChild(0) : nullptr)
        picture->gameObject().SetActive(off);
}
