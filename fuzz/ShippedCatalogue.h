#pragma once
// The item catalogue the game ships, on an object of a world: what the level readers read against.

#include "FuzzSupport.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace fuzz {

inline LevelEditorBase& ShippedCatalogue(engine::World& world) {
    auto& catalogue = world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
    if (catalogue.LoadFromJson(ReadFile(FUZZ_CATALOGUE))) Broken("the shipped catalogue does not load");
    return catalogue;
}

} // namespace fuzz
