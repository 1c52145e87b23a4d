/*
 * Listens for taps on locked levels while enabled; each one shows the note and pushes its hiding
 * time forward. Update hides the note once that time has passed. The shake runs beside it as a
 * coroutine, and shaking_ keeps a second one from starting meanwhile.
 */
#include "progress/MapLockedNote.h"

#include <cmath>

#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapLevel.h"

void MapLockedNote::OnEnable() {
    subscription_ = LevelsMap::LockedLevelSelected.Add(
        [self = engine::Ref<MapLockedNote>(this)](LevelsMap*, const LevelReachedEventArgs& args) {
            if (self) self->Show(args.Number());
        });
}

void MapLockedNote::OnDisable() {
    LevelsMap::LockedLevelSelected.Remove(subscription_);
    shaking_ = false;
}

void MapLockedNote::Show(int number) {
    if (note) note->SetActive(true);
    hideAt_ = world().time().timeAsDouble() + seconds;
    if (LevelsMap* map = LevelsMap::Instance())
        if (MapLevel* marker = map->GetLevel(number); marker && !shaking_) StartCoroutine(Shake(marker));
}

void MapLockedNote::Update() {
    if (note && note->activeSelf() && world().time().timeAsDouble() >= hideAt_) note->SetActive(false);
}

engine::Routine MapLockedNote::Shake(engine::Ref<MapLevel> marker) {
    shaking_ = true;
    // Every offset is added to this resting place, so a shake started in the middle of another
    // would take a displaced position as home.
    engine::Vector3 home = marker->transform().localPosition();
    float started = world().time().time();
    for (float t = 0; t < 0.35f;) {
        co_await engine::NextFrame{};
        if (!marker) co_return;
        t = world().time().time() - started;
        // The swing dies out evenly: halfway, at 0.175 seconds, it reaches at most 0.04 units
        // instead of 0.08.
        float fade = 1 - std::min(t / 0.35f, 1.0f);
        marker->transform().setLocalPosition(home + engine::Vector3{0.08f * std::sin(t * 40) * fade, 0, 0});
    }
    marker->transform().setLocalPosition(home);
    shaking_ = false;
}
