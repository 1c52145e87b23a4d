/*
 * Compares the map's present progress with what the store says was shown last, and plays the
 * difference as animation. Start builds the new record, saves it and decides whether anything is
 * worth playing; Play then runs the steps one after another: star pops, the walk, the unlock.
 * While walking_ is set, LateUpdate keeps the camera on the character. Start reads each marker's
 * lock flag, so the markers need their state before it runs. The coroutines span many frames and
 * therefore test their references again after waiting.
 */
#include "progress/MapProgressAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"

namespace {

constexpr float kStarPop = 0.3f;
constexpr size_t kMostStarsShown = 2;
constexpr float kUnlock = 0.45f;

// Scale over a pop of `t` in 0..1: from nothing past full size and back to it.
float Pop(float t) {
    // A quarter sine climbs to 1.25 at t = 0.7, then a straight line comes down to 1; at t = 0.85
    // the scale is 1.125.
    return t < 0.7f ? 1.25f * std::sin(t / 0.7f * engine::kPi / 2) : 1.25f - 0.25f * (t - 0.7f) / 0.3f;
}

engine::GameObject* StarsGroup(MapLevel& marker, int stars) {
    MapLevel::Part* groups[] = {&marker.SolidStars0, &marker.SolidStars1, &marker.SolidStars2,
                                &marker.SolidStars3};
    // The group pictures are indexed by star count, and the clamp keeps any other count inside the
    // array.
    return groups[std::clamp(stars, 0, 3)]->Get();
}

int HighestOpen(LevelsMap& map) {
    // Stays 0 when no marker is open. Taking the maximum makes the order of the marker list
    // irrelevant.
    int highest = 0;
    for (const auto& marker : map.GetMapLevels())
        if (marker && !LevelsMap::IsLevelLocked(marker->Number)) highest = std::max(highest, marker->Number);
    return highest;
}

} // namespace

void MapProgressAnimator::Start() {
    if (!map || !LevelsMap::ProgressManager()) return;
    engine::SettingsStore& store = world().store();
    const int shownLevel = store.GetInt(kShownLevelKey, 0);
    const std::string shownStars = store.GetString(kShownStarsKey);
    const int open = HighestOpen(*map);
    std::string stars;
    std::vector<NewStars> earned;
    for (const auto& marker : map->GetMapLevels()) {
        if (!marker) continue;
        // The clamp also guarantees that the count fits the single digit stored for each level.
        int now = std::clamp(LevelsMap::ProgressManager()->LoadLevelStarsCount(marker->Number), 0, 3);
        size_t at = static_cast<size_t>(marker->Number - 1);
        // A level past the end of the saved string counts as having shown no stars: with "310",
        // level 1 had three and level 4 none.
        int before = at < shownStars.size() ? shownStars[at] - '0' : 0;
        if (now > before && !marker->IsLocked) earned.push_back({marker->Number, before, now});
        // Markers may come in any order, so the string grows to the highest level met and gaps are
        // filled with '0'. It never shrinks, which keeps digits already written.
        stars.resize(std::max(stars.size(), at + 1), '0');
        stars[at] = static_cast<char>('0' + now);
    }
    // Saved before anything plays, so leaving the map halfway does not replay the same changes
    // next time.
    store.SetInt(kShownLevelKey, open);
    store.SetString(kShownStarsKey, stars);
    store.Save();
    // The first map ever shown has nothing to tell.
    if (shownLevel == 0) return;
    // With longestWalk at 3, going from level 5 to 8 is walked, but 5 to 9 is not. The old level
    // also needs a marker to start from.
    bool walk = open > shownLevel && open - shownLevel <= longestWalk && map->GetLevel(shownLevel);
    // Coming back from a level changes one level's stars; many at once (a restored profile) just show.
    if (earned.size() > kMostStarsShown) earned.clear();
    if (!walk && earned.empty()) return;
    // Zeros stand for no walk: Play then finds no target and only pops the stars.
    StartCoroutine(Play(walk ? shownLevel : 0, walk ? open : 0, std::move(earned)));
}

void MapProgressAnimator::LateUpdate() {
    // SetPosition keeps the view inside the map's bounds, so near an edge the character can leave
    // the centre of the screen.
    if (walking_ && camera && map && map->WaypointsMover)
        camera->SetPosition(map->WaypointsMover->transform().position().xy());
}

engine::Routine MapProgressAnimator::Play(int from, int to, std::vector<NewStars> stars) {
    playing_ = true;
    // The lock of the level to open stays on until the character gets there.
    MapLevel* target = to > 0 && map ? map->GetLevel(to) : nullptr;
    if (target && target->Lock) target->Lock->SetActive(true);
    // New stars wait, unseen, for their turn to pop in.
    for (const NewStars& earned : stars)
        if (MapLevel* marker = map ? map->GetLevel(earned.level) : nullptr)
            for (engine::GameObject* star : NewStarsOf(*marker, earned.before, earned.now)) {
                // The size has to be read before the star is shrunk to nothing, because PopStars
                // multiplies by it to bring the star back.
                starSize_ = star->transform().localScale().x;
                star->transform().setLocalScale({0, 0, 1});
            }
    if (from > 0 && map) {
        if (MapLevel* start = map->GetLevel(from); start && start->PathPivot && map->WaypointsMover) {
            // The character and the camera go back to the old level before the pause, so the
            // player sees the starting point first.
            map->WaypointsMover->transform().setPosition(start->PathPivot->transform().position());
            map->CharacterLevel = start;
            if (camera) camera->SetPosition(start->PathPivot->transform().position().xy());
        }
    }
    co_await engine::WaitForSeconds{0.3f};
    // Each pop is awaited, so markers take turns and the walk begins only after the last star has
    // landed.
    for (const NewStars& earned : stars)
        if (MapLevel* marker = map ? map->GetLevel(earned.level) : nullptr)
            co_await PopStars(marker, earned.before, earned.now);
    if (target) {
        co_await Walk(from, to);
        co_await Unlock(target);
    }
    playing_ = false;
}

std::vector<engine::GameObject*> MapProgressAnimator::NewStarsOf(MapLevel& marker, int before, int now) {
    std::vector<engine::GameObject*> stars;
    if (engine::GameObject* group = StarsGroup(marker, now)) {
        const auto& children = group->transform().children();
        // Children are taken in order as stars: going from 1 to 3 returns children 1 and 2 of the
        // three-star group. A group with fewer children just ends the list early.
        for (int i = before; i < now && i < static_cast<int>(children.size()); ++i)
            stars.push_back(&children[static_cast<size_t>(i)]->gameObject());
    }
    return stars;
}

engine::Routine MapProgressAnimator::PopStars(engine::Ref<MapLevel> marker, int before, int now) {
    if (!marker) co_return;
    // References replace the raw pointers here because the loop waits across frames, during which
    // a star may be destroyed.
    std::vector<engine::Ref<engine::GameObject>> popping;
    for (engine::GameObject* star : NewStarsOf(*marker, before, now))
        popping.emplace_back(star);
    for (size_t i = 0; i < popping.size(); ++i) {
        float started = world().time().time();
        for (float t = 0; t < 1;) {
            co_await engine::NextFrame{};
            if (!popping[i]) co_return;
            t = std::min((world().time().time() - started) / kStarPop, 1.0f);
            // The last frame uses exactly 1 instead of the curve, so the star ends at its full
            // size without rounding error.
            float s = (t < 1 ? Pop(t) : 1.0f) * starSize_;
            popping[i]->transform().setLocalScale({s, s, 1});
        }
    }
}

engine::Routine MapProgressAnimator::Walk(int from, int to) {
    if (!map || !map->WaypointsMover) co_return;
    walking_ = true;
    // The walk starts from where the character stands: the level it came back from.
    if (MapLevel* start = map->GetLevel(from)) map->CharacterLevel = start;
    // GoToLevel sets the character moving; the loop below only waits for the mover to stop, or to
    // disappear.
    LevelsMap::GoToLevel(to);
    engine::Ref<::WaypointsMover> mover = map->WaypointsMover;
    while (mover && mover->IsRunning())
        co_await engine::NextFrame{};
    walking_ = false;
}

engine::Routine MapProgressAnimator::Unlock(engine::Ref<MapLevel> marker) {
    if (!marker) co_return;
    engine::Ref<engine::GameObject> lock = marker->Lock;
    // Both sizes are remembered up front, as each frame scales from them and the end restores
    // them.
    engine::Vector3 markerSize = marker->transform().localScale();
    engine::Vector3 lockSize = lock ? lock->transform().localScale() : engine::Vector3{1, 1, 1};
    float started = world().time().time();
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame{};
        if (!marker) co_return;
        t = std::min((world().time().time() - started) / kUnlock, 1.0f);
        // The lock swells and fades away while the marker gives a little bounce.
        if (lock) {
            lock->transform().setLocalScale(lockSize * (1 + 0.6f * t));
            for (auto* picture : lock->GetComponentsInChildren<engine::SpriteRenderer>(true))
                picture->color.a = 1 - t;
        }
        // Half a sine wave: the marker peaks at 1.2 times its size at t = 0.5 and is back to
        // normal at t = 1.
        float bounce = 1 + 0.2f * std::sin(t * engine::kPi);
        marker->transform().setLocalScale(markerSize * bounce);
    }
    marker->transform().setLocalScale(markerSize);
    if (lock) {
        // Switched off first, then given back its size and opacity, so the lock looks whole if it
        // is shown again later.
        lock->SetActive(false);
        lock->transform().setLocalScale(lockSize);
        for (auto* picture : lock->GetComponentsInChildren<engine::SpriteRenderer>(true))
            picture->color.a = 1;
    }
}
