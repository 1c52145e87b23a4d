#include "shooting/ColorManager.h"

#include <string>

#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/Ball.h"

engine::Ref<ColorManager> ColorManager::this_;

void ColorManager::Awake() {
    this_ = this;
}

void ColorManager::Update() {
    // The parent first: a bubble on the board has one, and its world pose need not be worked out.
    if (!transform().parent() && transform().position().y <= -16.0f) world().Destroy(gameObject());
}

void ColorManager::SetColor(ItemColor color) {
    engine::Log::Debug(std::string("Replace color ") + ToString(color));
    BallType = color;
    if (Ball* ball = GetComponent<Ball>()) ball->setItemKind(creatorBall::GetItemKindByColor(color));
}

void ColorManager::ChangeRandomColor() {
    Ball* ball = GetComponent<Ball>();
    creatorBall* builder = creatorBall::Instance();
    if (!ball || !builder) return;
    ball->DestroyPrefabs();
    const ItemKind* entry = creatorBall::GetItemKindByColor(builder->GetRandomColor());
    if (!entry) return;
    ball->SetOnDestroyEffectPrefab();
    if (auto* picture = ball->renderer()) {
        picture->sprite = entry->sprite;
        if (!picture->enabled() && entry->prefab.empty()) picture->setEnabled(true);
    }
    ball->itemKind_ = *entry;
    BallType = entry->color;
    if (entry->itemType == ItemTypes::Cub) ball->StartCoroutine(ball->Cub_idle());
    ball->AddPrefab();
    // Shows the box area again and, with extra visuals not replacing it, the picture.
    ball->setDestroyed(false);
}
