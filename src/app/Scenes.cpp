/*
 * Prepares a world for play: it sets up the reset of class-wide state, names the physics layers,
 * registers the templates and last registers three scenes by name. The scene builders are handed
 * over as functions, not called here, so layers and templates are in place before a scene is built
 * by name.
 */
#include "app/Scenes.h"
#include "board/Layers.h"

#include "app/BubbleLookTemplates.h"
#include "app/ClassWideState.h"
#include "app/FrontDoorScene.h"
#include "app/GameScene.h"
#include "app/GameTemplates.h"
#include "app/GameWindowsMenus.h"
#include "app/MapScene.h"
#include "app/SceneParts.h"
#include "board/LevelEditorBase.h"
#include "platform/Physics2D.h"
#include "platform/World.h"

void RegisterScenes(engine::World& world) {
    ClassWideState::ResetWhenEnded(world);
    engine::Physics2D& physics = world.physics();
    physics.SetLayerName(Layers::Border, "Border");
    physics.SetLayerName(Layers::Ball, "Ball");
    physics.SetLayerName(Layers::Mesh, "Mesh");
    physics.SetLayerName(Layers::NewBall, "NewBall");
    RegisterGameTemplates(world);
    RegisterBubbleLookTemplates(world);
    LevelEditorBase::RegisterTemplate(world);
    RegisterHelpTemplate(world);
    world.RegisterScene("game", BuildGameScene);
    world.RegisterScene("map", BuildMapScene);
    world.RegisterScene(kFrontDoorScene, BuildFrontDoorScene);
}
