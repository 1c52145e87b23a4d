#pragma once
// What changed since the map was last shown, played out when it opens again: the stars newly
// earned pop in on their marker, and when a level opened the character walks there from the
// marker it stood on, the camera following, and the lock of the new level springs off.
// The map remembers what it showed in the store, so this also works after a restart.

#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class LevelsMap;
class MapCamera;
class MapLevel;

class MapProgressAnimator : public engine::Behaviour {
public:
    engine::Ref<LevelsMap> map;
    engine::Ref<MapCamera> camera;
    /// A jump of more levels than this (a cheat, a restored profile) is not walked.
    int longestWalk = 3;

    /// The highest level open when the map was shown last, and the stars it showed then (one
    /// digit per level, level 1 first).
    static constexpr const char* kShownLevelKey = "Map.ShownLevel";
    static constexpr const char* kShownStarsKey = "Map.ShownStars";

    /// True while the character walks to a newly opened level.
    bool Walking() const { return walking_; }
    /// True until everything that changed has been played out.
    bool Playing() const { return playing_; }

    void Start() override;
    void LateUpdate() override;

private:
    struct NewStars {
        int level;
        int before;
        int now;
    };

    engine::Routine Play(int from, int to, std::vector<NewStars> stars);
    /// The pictures of the stars a marker gained.
    static std::vector<engine::GameObject*> NewStarsOf(MapLevel& marker, int before, int now);
    engine::Routine PopStars(engine::Ref<MapLevel> marker, int before, int now);
    engine::Routine Walk(int from, int to);
    engine::Routine Unlock(engine::Ref<MapLevel> marker);

    /// The stars' size on their marker.
    float starSize_ = 1;
    bool walking_ = false;
    bool playing_ = false;
};
