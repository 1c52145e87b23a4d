#include "rules/TargetIcon.h"

#include "board/LevelData.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"

void TargetIcon::OnEnable() {
    StartCoroutine(ShowGoal());
}

engine::Routine TargetIcon::ShowGoal() {
    // The goal is read when the board is built, which may be later in this frame.
    co_await engine::NextFrame{};
    auto index = static_cast<size_t>(LevelData::GetTarget());
    if (index >= targets.size()) co_return;
    if (auto* image = GetComponent<engine::UiImage>())
        image->sprite = targets[index];
    else if (auto* picture = GetComponent<engine::SpriteRenderer>())
        picture->sprite = targets[index];
}
