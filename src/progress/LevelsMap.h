#pragma once
// The level map: its markers, the character on the furthest unlocked level, and the level
// events. One lives in the map scene; the class-wide operations act on it.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "progress/IMapProgressManager.h"
#include "progress/LevelReachedEventArgs.h"
#include "progress/MapLevel.h"
#include "progress/WaypointsMover.h"

enum class TranslationType { Teleportation = 0, Walk = 1 };

class LevelsMap : public engine::Behaviour {
public:
    using LevelEvent = engine::Event<LevelsMap*, const LevelReachedEventArgs&>;

    /// Raised when the player selects an unlocked marker.
    static LevelEvent LevelSelected;
    /// Raised when the character arrives at a level (not for quiet placements).
    static LevelEvent LevelReached;
    /// Raised when the player taps a locked marker, so the map can say why nothing opens.
    static LevelEvent LockedLevelSelected;

    /// The live map, or nullptr outside the map scene.
    static LevelsMap* Instance() { return _instance.Get(); }

    bool IsGenerated = false;
    engine::Ref<::WaypointsMover> WaypointsMover;
    engine::Ref<MapLevel> CharacterLevel;
    ::TranslationType TranslationType = ::TranslationType::Teleportation;
    bool StarsEnabled = true;
    ::StarsType StarsType = ::StarsType::Solid;
    bool IsClickEnabled = true;
    bool IsConfirmationEnabled = true;
    /// Designer's level count; the run time goes by the markers in the scene.
    int Count = 10;
    std::vector<engine::Ref<MapLevel>> MapLevels;

    /// Level 1 is never locked; any other level is locked until its predecessor has stars.
    static bool IsLevelLocked(int number);
    static void CompleteLevel(int number) { CompleteLevel(number, 1); }
    /// Keeps the better of the stored and the new stars; refuses locked levels and stars outside 1..3.
    static void CompleteLevel(int number, int starsCount);
    /// A marker was tapped: announces an unlocked level (a locked one as locked), and moves the
    /// character there unless the map waits for a confirmation.
    static void OnLevelSelected(int number);
    /// Teleports or walks the character to a level, by the map's translation type.
    static void GoToLevel(int number);
    /// Replaces where stars are read and written.
    static void OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager);
    /// The progress manager in use: the override, else one on the store of the live map or
    /// profile controller, made on first use; nullptr when neither lives.
    static IMapProgressManager* ProgressManager();
    /// Forgets the stars of every marker and resets the map.
    static void ClearAllProgress();
    static bool IsStarsEnabled();
    static bool GetIsClickEnabled();
    static bool GetIsConfirmationEnabled();

    /// Every shown marker of the scene, ordered by number (rebuilt at each call).
    const std::vector<engine::Ref<MapLevel>>& GetMapLevels();
    /// The marker with that number, or nullptr.
    MapLevel* GetLevel(int number);
    /// Every marker re-reads its stars and lock.
    void UpdateMapLevels();
    /// Quietly puts the character on the highest unlocked level.
    void PlaceCharacterToLastUnlockedLevel();
    /// Centres the map camera on the character.
    void SetCameraToCharacter();
    /// Markers, character and camera as the stored progress says.
    void Reset();
    /// On the map the highest unlocked level; in a game the level being played.
    int GetLastestReachedLevel();
    /// Completes every level in order, so all of them open.
    void UnlockAllLevels();
    /// Shows sample stars (k mod 4 on marker k) with both star groups shown or hidden.
    void SetStarsEnabled(bool bEnabled);
    void SetStarsType(::StarsType starsType);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TeleportToLevel(int number, bool isQuietly);
    void WalkToLevel(int number);
    void RaiseLevelReached(int number);
    int HighestUnlockedNumber();
    static int StoredStars(int number);

    static engine::Ref<LevelsMap> _instance;
    static std::shared_ptr<IMapProgressManager> _mapProgressManager;
    /// What the default manager's store was reached from; it expires with its world's objects.
    static engine::Ref<engine::Behaviour> _managerAnchor;
    static bool _overridden;
};
