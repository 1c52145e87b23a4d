#include "shooting/ColorManager.h"

#include <string>

#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shooting/Ball.h"

engine::Ref<ColorManager> ColorManager::this_;

void ColorManager::Awake() {
    this_ = this;
}

void ColorManager::Update() {
    if (transform().position().y <= -16.0f && !transform().parent()) world().Destroy(gameObject());
}

void ColorManager::SetColor(ItemColor color) {
    engine::Log::Info(std::string("Replace color ") + ToString(color));
    BallType = color;
    if (Ball* ball = GetComponent<Ball>()) ball->setItemKind(creatorBall::GetItemKindByColor(color));
}

// Skeleton: filled in by its owner.
void ColorManager::ChangeRandomColor() {}
