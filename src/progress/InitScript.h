#pragma once
// The profile controller: the gem balance, the first-start set-up and the saved settings.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "progress/LevelReachedEventArgs.h"
#include "progress/MapLevel.h"

namespace engine {
class GameObject;
}

class InitScript : public engine::Behaviour {
public:
    /// The most recently created controller, or nullptr.
    static InitScript* Instance() { return instance_.Get(); }
    /// The gem balance, shared by every scene's controller.
    static int Gems;

    bool BoostActivated = false;
    /// The map's level markers by number; filled on first use and kept.
    std::vector<engine::Ref<MapLevel>> MapLevels;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void AddGems(int count);
    void SetGems(int count);
    /// Pays gems (with the coins sound); the caller checks the balance.
    void SpendGems(int count);
    /// Number of level markers on the map (looked up on first use, like GetMapLevels).
    int MapLevelCount() { return static_cast<int>(GetMapLevels().size()); }
    /// The scene's shown markers ordered by number, looked up once.
    const std::vector<engine::Ref<MapLevel>>& GetMapLevels();
    /// On the map the highest unlocked level; in a game the level being played.
    int GetLatestReachedLevel();
    /// A map level was selected: remembers it and opens the level-start window.
    void OnLevelClicked(const LevelReachedEventArgs& args);
    /// Remembers a level and opens its level-start window, unless that window or the
    /// not-enough-gems window is open already.
    void SelectLevel(int number);
    /// The goal of a level kept as XML: the "value" of the first "property" element named "GM";
    /// 0 when there is none (or the asset is missing or is no XML).
    int GetTargetFromFile(int level);

private:
    void EnsureCatalogue();
    void FirstStart();
    void ApplySavedVolumes();
    void SaveGems();

    static engine::Ref<InitScript> instance_;
    int levelSelectedSubscription_ = 0;
};
