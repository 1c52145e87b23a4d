/*
 * Claims the shared reference for the first counter, which then outlives scene loads, while later
 * ones destroy their own object.
 */
#include "rules/LevelCounter.h"

#include "platform/GameObject.h"
#include "platform/World.h"

int LevelCounter::levelsCounted = 0;
engine::Ref<LevelCounter> LevelCounter::this_;

void LevelCounter::Start() {
    if (!this_)
        this_ = this;
    else
        world().Destroy(gameObject());
    world().DontDestroyOnLoad(gameObject());
}
