#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/GameTemplates.h"
#include "app/MapScene.h"
#include "app/SceneParts.h"
#include "board/LevelEditorBase.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

void RegisterScenes(engine::World& world) {
    engine::Physics2D& physics = world.physics();
    physics.SetLayerName(kBorderLayer, "Border");
    physics.SetLayerName(9, "Ball");
    physics.SetLayerName(10, "Mesh");
    physics.SetLayerName(17, "NewBall");
    RegisterGameTemplates(world);
    LevelEditorBase::RegisterTemplate(world);
    world.RegisterScene("game", BuildGameScene);
    world.RegisterScene("map", BuildMapScene);
}
