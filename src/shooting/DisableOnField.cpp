#include "shooting/DisableOnField.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "shooting/Ball.h"

void DisableOnField::Start() {
    engine::Transform* parent = transform().parent();
    Ball* ball = parent ? parent->gameObject().GetComponent<Ball>() : nullptr;
    // A board bubble's behaviour is switched off; a launcher bubble's is on.
    if (!ball || ball->enabled()) return;
    for (const auto& part : objects)
        if (part) world().Destroy(*part);
}
