/*
 * Counts a goal token as soon as it wakes, and flies it to the goal icon if play is on. The flight
 * is for show: the count is added before it starts, and the token is destroyed when it ends.
 */
#include "rules/SmoothMove.h"

#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "rules/MotionCurve.h"

void SmoothMove::Awake() {
    if (engine::GameObject* meshes = world().Find("-Meshes"))
        transform().SetParent(&meshes->transform(), true);
    GameEvent* events = GameEvent::Instance();
    if (events && events->GameStatus() == GameState::Playing)
        StartCoroutine(Fly());
    else
        LevelData::AddTargetCount(1);
}

engine::Routine SmoothMove::Fly() {
    for (auto* picture : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        picture->sortingLayerName = "UI layer";
    // Unlike a freed cub, a token counts whatever the count already is.
    LevelData::AddTargetCount(1);
    engine::Vector3 start = transform().position();
    MotionCurve curveX({{0, start.x}, {0.5f, targetPos.x}});
    // Dips 4 units below the start before rising to the target.
    MotionCurve curveY({{0, start.y}, {0.2f, start.y - 4}, {0.5f, targetPos.y}});
    float speed = world().random().Range(0.4f, 0.6f);
    float startTime = world().time().time();
    float progress = 0;
    // Progress gains 0.4 to 0.6 a second. The curves end at 0.5, so at speed 0.5 the token arrives
    // after 1 second and rests on the icon until 2.
    while (progress < 1) {
        progress = (world().time().time() - startTime) * speed;
        transform().setPosition({curveX.Evaluate(progress), curveY.Evaluate(progress), 0});
        co_await engine::NextFrame{};
    }
    world().Destroy(gameObject());
}
