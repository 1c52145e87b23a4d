#include "board/Square.h"

#include "board/creatorBall.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "shooting/Ball.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"

bool Square::waitForAnim = false;

void Square::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    thisName = gameObject().name();
}

Ball* Square::Busy() const {
    return busy_.Get();
}

void Square::setBusy(Ball* ball) {
    if (ball) {
        if (thisName == "boxCatapult")
            if (mainscript* controller = mainscript::Instance()) controller->lauchingBall = ball;
        if (!ball->NotSorting) {
            ball->SetOrderPrefabs();
            ball->square = this;
            ball->SetupCollider();
            if (ball->gameObject().CompareTag("centerball"))
                if (auto* picture = ball->renderer()) picture->sortingOrder = 100;
        }
    }
    busy_ = ball;
}

void Square::BounceFrom(engine::GameObject& box) {
    Square* other = box.GetComponent<Square>();
    if (!other || !other->Busy() || !Busy()) return;
    if (auto* mover = Busy()->GetComponent<bouncer>()) mover->bounceTo(box.transform().position());
    engine::Ref<Ball> former = other->busy_;
    other->busy_ = busy_;
    busy_ = former;
}

void Square::EnableMeshesAround() {
    creatorBall* builder = creatorBall::Instance();
    if (!builder) return;
    for (Square* cell : builder->GetSquaresAround(*this, 1))
        if (cell->boxCollider) cell->boxCollider->setEnabled(true);
}

void Square::destroy() {
    gameObject().setTag("Mesh");
    if (Ball* ball = Busy()) world().Destroy(*ball);
    busy_.Reset();
}

void Square::setColorTag(engine::GameObject& ball) {
    const std::string& name = ball.name();
    for (const char* warm : {"Orange", "Red", "Yellow"})
        if (name.find(warm) != std::string::npos) {
            ball.setTag("Fixed");
            return;
        }
}

void Square::CheckAimBoost() {
    if (thisName == "boxCatapult" && BoostVariables::AimBoost && aim_boost_effect)
        aim_boost_effect->SetActive(true);
}

void Square::OnTriggerStay2D(engine::Collider2D& other) {
    if (busy_ || other.gameObject().name().find("ball") == std::string::npos) return;
    busy_ = other.GetComponent<Ball>();
}
