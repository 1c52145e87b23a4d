/*
 * Keeps the player's gem balance and saved settings, and turns a tap on a map marker into the
 * level-start window. Awake prepares the level catalogue, loads the balance and applies the stored
 * volumes, writing defaults first on a fresh store. While enabled, the controller listens to
 * LevelsMap::LevelSelected, whose handler ends in SelectLevel. Gems is static and so outlives any
 * one controller; the methods that change it write it to the store straight away.
 */
#include "progress/InitScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <pugixml.hpp>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

engine::Ref<InitScript> InitScript::instance_;
int InitScript::Gems = 0;

void InitScript::Awake() {
    instance_ = this;
    // The catalogue has to exist before FirstStart, which takes the opening balance from its
    // FirstGems. FirstStart in turn precedes ApplySavedVolumes, so a first run applies the volumes
    // just written.
    EnsureCatalogue();
    Gems = world().store().GetInt("Gems");
    if (world().store().GetInt("Lauched") == 0) FirstStart();
    ApplySavedVolumes();
}

void InitScript::OnEnable() {
    levelSelectedSubscription_ = LevelsMap::LevelSelected.Add(
        [self = engine::Ref<InitScript>(this)](LevelsMap*, const LevelReachedEventArgs& args) {
            if (self) self->OnLevelClicked(args);
        });
}

void InitScript::Start() {
    world().time().setTargetFrameRate(60);
}

void InitScript::OnDisable() {
    LevelsMap::LevelSelected.Remove(levelSelectedSubscription_);
    SaveGems();
}

void InitScript::OnDestroy() {
    // A newer controller may already have replaced this one in its own Awake; only the current
    // holder clears the reference.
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
    // A paused app may be ended without further notice, so the balance is written now.
    if (paused) SaveGems();
}

void InitScript::OnApplicationFocus(bool focused) {
    (void)focused;
    if (engine::GameObject* music = world().Find("Music"))
        if (auto* source = music->GetComponent<engine::AudioSource>()) source->Play();
}

void InitScript::AddGems(int count) {
    // Saturating: a balance near the largest int stays there instead of wrapping round.
    std::int64_t sum = std::int64_t{Gems} + count;
    // The sum is taken in 64 bits so it can pass the int range before clamping: 2147483600 + 100
    // gives 2147483700, which is stored as 2147483647.
    Gems = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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

const std::vector<engine::Ref<MapLevel>>& InitScript::GetMapLevels() {
    // Only a non-empty list is kept, so a call made before the markers exist searches again next
    // time. Kept entries are Refs that can become empty, hence the null checks in callers.
    if (!MapLevels.empty()) return MapLevels;
    std::vector<MapLevel*> found = world().FindObjectsOfType<MapLevel>();
    std::stable_sort(found.begin(), found.end(),
                     [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    MapLevels.assign(found.begin(), found.end());
    return MapLevels;
}

int InitScript::GetLatestReachedLevel() {
    if (world().ActiveSceneName() != "map") {
        mainscript* game = mainscript::Instance();
        return game ? game->currentLevel : 1;
    }
    // With stars stored for levels 1 and 2 only, level 3 is open and level 4 locked, so the result
    // is 3. Without markers it is 0.
    int highest = 0;
    for (const auto& level : GetMapLevels())
        if (level && !LevelsMap::IsLevelLocked(level->Number)) highest = std::max(highest, level->Number);
    return highest;
}

void InitScript::OnLevelClicked(const LevelReachedEventArgs& args) {
    if (world().input().IsPointerOverUI(-1)) return;
    SelectLevel(args.Number());
}

void InitScript::SelectLevel(int number) {
    MenuManager* menus = MenuManager::Instance();
    if (menus && (MenuManager::IsShown(menus->MenuPlay) || MenuManager::IsShown(menus->NotEnoughCoins)))
        return;
    // The level number and its target are in place before the status changes to PlayMenu, so
    // whatever reacts to that status finds the chosen level.
    world().store().SetInt("OpenLevel", number);
    world().store().Save();
    LevelData::GetTargetOnLevel(world(), number);
    if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::PlayMenu);
}

// Level 7 is read from the asset "Levels/7". A missing asset gives 0 silently, while text that
// does not parse also logs a warning.
int InitScript::GetTargetFromFile(int level) {
    std::optional<std::string> text = world().assets().LoadText("Levels/" + std::to_string(level));
    if (!text) return 0;
    pugi::xml_document document;
    if (!document.load_string(text->c_str())) {
        engine::Log::Warning("Level " + std::to_string(level) + " holds no XML goal");
        return 0;
    }
    pugi::xpath_node property = document.select_node("//property[@name='GM']");
    // pugixml yields 0 for a missing attribute or one that is not a number, so neither needs a
    // check.
    return property ? property.node().attribute("value").as_int() : 0;
}
