/*
 * Runs the level map: it decides which levels are open, records stars, and moves the character and
 * camera to match. Locks are not stored but derived from the stars of the preceding level, which
 * come from a replaceable progress manager. A tap enters at OnLevelSelected, which raises an event
 * and, when no confirmation is wanted, goes on through GoToLevel to a teleport or a walk; both end
 * in RaiseLevelReached. The static operations reach the scene's map through Instance.
 */
#include "progress/LevelsMap.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/MapCamera.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"

engine::Ref<LevelsMap> LevelsMap::_instance;
std::shared_ptr<IMapProgressManager> LevelsMap::_mapProgressManager;
engine::Ref<engine::Behaviour> LevelsMap::_managerAnchor;
bool LevelsMap::_overridden = false;
LevelsMap::LevelEvent LevelsMap::LevelSelected;
LevelsMap::LevelEvent LevelsMap::LevelReached;
LevelsMap::LevelEvent LevelsMap::LockedLevelSelected;

void LevelsMap::Awake() {
    _instance = this;
}

void LevelsMap::OnEnable() {
    if (IsGenerated) Reset();
}

void LevelsMap::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

IMapProgressManager* LevelsMap::ProgressManager() {
    if (_overridden) return _mapProgressManager.get();
    // The default manager reads the store of a world; it is made on first use from the live map
    // or profile controller, and made again once the object it was made from is gone.
    if (!_managerAnchor) {
        // The old manager goes first, so that one built on a vanished world's store is not
        // returned when no new anchor is found.
        _mapProgressManager.reset();
        engine::Behaviour* anchor = Instance();
        if (!anchor) anchor = InitScript::Instance();
        if (anchor) {
            _mapProgressManager = std::make_shared<SettingsStoreMapProgressManager>(anchor->world().store());
            _managerAnchor = anchor;
        }
    }
    return _mapProgressManager.get();
}

// Without a manager every level counts as having no stars, which leaves level 1 open and all later
// ones locked.
int LevelsMap::StoredStars(int number) {
    IMapProgressManager* progress = ProgressManager();
    return progress ? progress->LoadLevelStarsCount(number) : 0;
}

bool LevelsMap::IsLevelLocked(int number) {
    return number >= 2 && StoredStars(number - 1) == 0;
}

void LevelsMap::CompleteLevel(int number, int starsCount) {
    if (IsLevelLocked(number)) {
        engine::Log::Warning(fmt::format("Can't complete locked level {}.", number));
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        engine::Log::Warning(
            fmt::format("Can't complete level {}. Invalid stars count {}.", number, starsCount));
        return;
    }
    IMapProgressManager* progress = ProgressManager();
    if (!progress) return;
    // The better result wins: 1 star on a level stored with 3 leaves 3. The save works without a
    // live map; when there is one, its markers are refreshed because the next level may just have
    // opened.
    progress->SaveLevelStarsCount(number, std::max(StoredStars(number), starsCount));
    if (LevelsMap* map = Instance()) map->UpdateMapLevels();
}

void LevelsMap::OnLevelSelected(int number) {
    LevelsMap* map = Instance();
    if (!map) return;
    if (IsLevelLocked(number)) {
        LockedLevelSelected.Raise(map, LevelReachedEventArgs(number));
    } else if (LevelSelected.HasSubscribers()) {
        LevelSelected.Raise(map, LevelReachedEventArgs(number));
    }
    // A locked number gets here too; TeleportToLevel and WalkToLevel refuse it with a warning.
    if (!map->IsConfirmationEnabled) GoToLevel(number);
}

void LevelsMap::GoToLevel(int number) {
    LevelsMap* map = Instance();
    if (!map) return;
    switch (map->TranslationType) {
    // The leading :: is needed because the member TranslationType hides the enum of the same name
    // inside the class.
    case ::TranslationType::Teleportation:
        map->TeleportToLevel(number, false);
        break;
    case ::TranslationType::Walk:
        map->WalkToLevel(number);
        break;
    }
}

void LevelsMap::OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager) {
    _mapProgressManager = std::move(manager);
    _managerAnchor.Reset();
    // Passing nullptr ends the override, and with the anchor cleared the next ProgressManager call
    // builds a default manager again.
    _overridden = _mapProgressManager != nullptr;
}

void LevelsMap::ClearAllProgress() {
    LevelsMap* map = Instance();
    IMapProgressManager* progress = ProgressManager();
    if (!map || !progress) return;
    // Only levels with a marker in the scene are cleared, since the list comes from the markers.
    for (const auto& level : map->GetMapLevels())
        if (level) progress->ClearLevelProgress(level->Number);
    map->Reset();
}

bool LevelsMap::IsStarsEnabled() {
    return Instance() && Instance()->StarsEnabled;
}

bool LevelsMap::GetIsClickEnabled() {
    return Instance() && Instance()->IsClickEnabled;
}

bool LevelsMap::GetIsConfirmationEnabled() {
    return Instance() && Instance()->IsConfirmationEnabled;
}

const std::vector<engine::Ref<MapLevel>>& LevelsMap::GetMapLevels() {
    std::vector<MapLevel*> found = world().FindObjectsOfType<MapLevel>();
    std::stable_sort(found.begin(), found.end(),
                     [](MapLevel* a, MapLevel* b) { return a->Number < b->Number; });
    // The returned reference is to this member, which each call refills. A loop over it must not
    // call GetMapLevels again, directly or through GetLevel or UpdateMapLevels.
    MapLevels.assign(found.begin(), found.end());
    return MapLevels;
}

MapLevel* LevelsMap::GetLevel(int number) {
    for (const auto& level : GetMapLevels())
        if (level && level->Number == number) return level.Get();
    return nullptr;
}

void LevelsMap::UpdateMapLevels() {
    for (const auto& level : GetMapLevels())
        if (level) level->UpdateState(StoredStars(level->Number), IsLevelLocked(level->Number));
}

int LevelsMap::HighestUnlockedNumber() {
    int highest = 0;
    for (const auto& level : GetMapLevels())
        if (level && !IsLevelLocked(level->Number)) highest = std::max(highest, level->Number);
    return highest;
}

void LevelsMap::PlaceCharacterToLastUnlockedLevel() {
    int highest = HighestUnlockedNumber();
    if (highest > 0) TeleportToLevel(highest, true);
}

void LevelsMap::SetCameraToCharacter() {
    auto* camera = world().FindObjectOfType<MapCamera>();
    // MapCamera::SetPosition clamps to the map's bounds, so a character near an edge is not
    // exactly centred.
    if (camera && WaypointsMover) camera->SetPosition(WaypointsMover->transform().position().xy());
}

// The order matters: TeleportToLevel also checks the marker's own IsLocked, so markers are handed
// the stored locks first, and the camera comes last because it reads the character's new position.
void LevelsMap::Reset() {
    UpdateMapLevels();
    PlaceCharacterToLastUnlockedLevel();
    SetCameraToCharacter();
}

int LevelsMap::GetLastestReachedLevel() {
    GameEvent* events = GameEvent::Instance();
    if (events && events->GameStatus() == GameState::Map) return HighestUnlockedNumber();
    mainscript* game = mainscript::Instance();
    return game ? game->currentLevel : HighestUnlockedNumber();
}

void LevelsMap::UnlockAllLevels() {
    engine::Log::Info("UnlockAll");
    // The count is taken before the loop because CompleteLevel rebuilds the marker list. Going
    // upwards matters too: level 3 would be refused while level 2 has no stars. Numbers are
    // expected to run from 1 to the count.
    int count = static_cast<int>(GetMapLevels().size());
    for (int i = 1; i <= count; ++i)
        CompleteLevel(i);
}

void LevelsMap::SetStarsEnabled(bool bEnabled) {
    StarsEnabled = bEnabled;
    int k = 0;
    for (const auto& level : GetMapLevels()) {
        if (!level) continue;
        // Samples repeat 0, 1, 2, 3, 0 and so on along the ordered markers; no progress is saved
        // here.
        level->UpdateStars(k++ % 4);
        if (level->StarsHoster) level->StarsHoster->SetActive(bEnabled);
        if (level->SolidStarsHoster) level->SolidStarsHoster->SetActive(bEnabled);
    }
}

void LevelsMap::SetStarsType(::StarsType starsType) {
    StarsType = starsType;
    for (const auto& level : GetMapLevels())
        if (level) level->UpdateStarsType(starsType);
}

void LevelsMap::TeleportToLevel(int number, bool isQuietly) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    if (level->IsLocked || IsLevelLocked(number)) {
        engine::Log::Warning(fmt::format("Can't jump to locked level number {}.", number));
        return;
    }
    if (WaypointsMover && level->PathPivot)
        WaypointsMover->transform().setPosition(level->PathPivot->transform().position());
    CharacterLevel = level;
    // A quiet move skips the event and also the scene load in RaiseLevelReached, so Reset can
    // place the character without starting a level.
    if (!isQuietly) RaiseLevelReached(number);
}

void LevelsMap::WalkToLevel(int number) {
    MapLevel* level = GetLevel(number);
    if (!level) return;
    if (level->IsLocked || IsLevelLocked(number)) {
        engine::Log::Warning(fmt::format("Can't go to locked level number {}.", number));
        return;
    }
    // A walk needs a starting point, so nothing happens until CharacterLevel has been set, for
    // example by a quiet placement.
    if (!WaypointsMover || !level->PathPivot || !CharacterLevel || !CharacterLevel->PathPivot) return;
    engine::Ref<MapLevel> target(level);
    engine::Ref<LevelsMap> self(this);
    // The callback runs on arrival, when the map may be gone, so it holds Refs and checks its own.
    // Until then CharacterLevel still names the level being left.
    WaypointsMover->Move(*CharacterLevel->PathPivot, *level->PathPivot, [self, target, number] {
        if (!self) return;
        self->RaiseLevelReached(number);
        self->CharacterLevel = target;
    });
}

void LevelsMap::RaiseLevelReached(int number) {
    MapLevel* level = GetLevel(number);
    if (level && !level->SceneName.empty()) world().LoadScene(level->SceneName);
    LevelReached.Raise(this, LevelReachedEventArgs(number));
}
