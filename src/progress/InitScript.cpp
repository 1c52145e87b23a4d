#include "progress/InitScript.h"

#include "board/LevelEditorBase.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "ui/SoundBase.h"

engine::Ref<InitScript> InitScript::instance_;
int InitScript::Gems = 0;

void InitScript::Awake() {
    instance_ = this;
    EnsureCatalogue();
    Gems = world().store().GetInt("Gems");
    if (world().store().GetInt("Lauched") == 0) FirstStart();
    ApplySavedVolumes();
}

void InitScript::Start() {
    world().time().setTargetFrameRate(60);
}

void InitScript::OnDisable() {
    SaveGems();
}

void InitScript::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void InitScript::EnsureCatalogue() {
    if (LevelEditorBase::THIS) return;
    if (!world().templates().Has(LevelEditorBase::kAssetName)) LevelEditorBase::RegisterTemplate(world());
    if (engine::GameObject* catalogue = world().Instantiate(LevelEditorBase::kAssetName, {}))
        catalogue->setName("LevelEditorBase");
}

void InitScript::FirstStart() {
    engine::SettingsStore& store = world().store();
    Gems = LevelEditorBase::THIS ? LevelEditorBase::THIS->FirstGems : 0;
    store.SetInt("Gems", Gems);
    store.SetInt("Lauched", 1);
    store.SetFloat("Music", 1.0f);
    store.SetInt("Sound", 1);
    store.Save();
}

void InitScript::ApplySavedVolumes() {
    engine::SettingsStore& store = world().store();
    if (engine::GameObject* music = world().Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>())
            source->setVolume(store.GetFloat("Music"));
    if (SoundBase* sound = SoundBase::Instance(); sound && sound->audioSource)
        sound->audioSource->setVolume(static_cast<float>(store.GetInt("Sound")));
}

void InitScript::SaveGems() {
    world().store().SetInt("Gems", Gems);
    world().store().Save();
}

void InitScript::OnApplicationPause(bool paused) {
    if (paused) SaveGems();
}

void InitScript::OnApplicationFocus(bool focused) {
    (void)focused;
    if (engine::GameObject* music = world().Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Play();
}

void InitScript::AddGems(int count) {
    Gems += count;
    SaveGems();
}

void InitScript::SetGems(int count) {
    Gems = count;
    SaveGems();
}

void InitScript::SpendGems(int count) {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->coins);
    Gems -= count;
    SaveGems();
}
