/*
 * Drives what a resting bubble shows: hiding, idle animation, the wobble when a shot lands, and
 * the reaction of lights and clouds close by. The wobble spreads by mutual recursion between the
 * neighbour search and the start method, with one table passed along as the record of who has
 * taken part. The movement itself runs in a coroutine for each bubble, guarded by animStarted.
 */
#include <cmath>

#include "board/Layers.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/ColorManager.h"
#include "shooting/mainscript.h"

namespace {

constexpr std::uint32_t kBallMask = Layers::Mask(Layers::Ball);
/// Reach of the wobble and of the light and cloud reactions around a bubble.
constexpr float kTouchRadius = 0.5f;
/// The wave stops spreading once this many bubbles have taken part.
constexpr size_t kMaxWobbling = 50;
constexpr size_t kMaxReactions = 10;

} // namespace

void Ball::HideBallAndPrefabs() {
    if (!IsAlive()) return;
    if (auto* picture = renderer()) picture->setEnabled(false);
    for (engine::Renderer* below : gameObject().GetComponentsInChildren<engine::Renderer>(true))
        below->setEnabled(false);
}

// Runs until the bubble is marked destroyed, which is tested after each wait because the state can
// change during those 10 to 30 seconds. The Animation found is kept for later rounds, while the
// Animator is looked up again each time.
engine::Routine Ball::Cub_idle() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(world().random().Range(10, 30))};
        if (Destroyed()) co_return;
        if (!anim) anim = gameObject().GetComponentInChildren<engine::Animation>(true);
        if (anim)
            anim->Play("animal_idle");
        else if (auto* states = gameObject().GetComponentInChildren<engine::Animator>(true))
            states->SetTrigger("animal_idle");
    }
}

// Hands the wave to each neighbour not yet in the table. The bubble itself joins last, and only if
// it is still missing, which is the case for the one where the wave begins.
void Ball::PlayHitAnim(engine::Vector3 newBallPos, std::map<const engine::GameObject*, bool>& animTable) {
    std::vector<engine::Collider2D*> areas =
        world().physics().OverlapCircleAll(transform().position().xy(), kTouchRadius, kBallMask);
    for (engine::Collider2D* area : areas) {
        engine::GameObject* other = &area->gameObject();
        // The size is tested for each neighbour, since the recursion below can fill the table
        // while this loop is still running.
        if (animTable.count(other) || other == &gameObject() || animTable.size() >= kMaxWobbling) continue;
        if (Ball* near = other->GetComponent<Ball>()) near->PlayHitAnimCorStart(newBallPos, 0.15f, animTable);
    }
    if (!areas.empty() && !animTable.count(&gameObject()))
        PlayHitAnimCorStart(areas.front()->gameObject().transform().position(), 0, animTable);
}

void Ball::PlayHitAnimCorStart(engine::Vector3 newBallPos, float force,
                               std::map<const engine::GameObject*, bool>& animTable) {
    // A bubble still moving from an earlier wave also stops this one from spreading through it.
    if (animStarted) return;
    // Entered before the wave spreads on, so that no neighbour takes this bubble again.
    animTable[&gameObject()] = true;
    StartCoroutine(PlayHitAnimCor(newBallPos, force));
    PlayHitAnim(newBallPos, animTable);
}

engine::Routine Ball::PlayHitAnimCor(engine::Vector3 newBallPos, float force) {
    // Blocks a second wobble, which would take a displaced position as its rest position. The
    // centre bubble returns with the flag still set.
    animStarted = true;
    // The centre of a round board never moves.
    if (gameObject().CompareTag("centerball")) co_return;
    co_await engine::WaitForFixedUpdate{};
    float d = engine::Vector3::Distance(transform().position(), newBallPos);
    // Closer bubbles are pushed harder and faster. With force 0.15 and d = 0.5 the sum is 2.15,
    // giving a shift of 0.215, a speed of 10.75 and about 0.09 s for each way.
    force += 1 / d;
    engine::Transform* parent = transform().parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    // Expressed in the frame of the (possibly rotated) board.
    float boardAngle = parent->parent() ? parent->parent()->rotation() : 0;
    // The push is worked out in world space but applied to the local position, so the board's
    // angle is taken out first.
    engine::Vector2 away = (transform().position() - newBallPos).xy().Rotated(-boardAngle).Normalized();
    engine::Vector3 start = transform().localPosition();
    engine::Vector3 end = start + engine::Vector3{away.x, away.y, 0} * (force / 10);
    float speed = force * 5;
    // With d = 0 the force is infinite and the direction has no length, so the product is not a
    // number. This happens when a bubble is pushed from its own position.
    if (std::isnan(end.x) || std::isnan(end.y)) {
        transform().setLocalPosition(start);
        animStarted = false;
        co_return;
    }
    // Out to the displaced point, then back. Each leg starts from where the bubble really is.
    for (engine::Vector3 to : {end, start}) {
        engine::Vector3 from = transform().localPosition();
        float phaseStart = world().time().time();
        for (float t = 0; t < 1;) {
            co_await engine::WaitForEndOfFrame{};
            // Leaves the position alone, so that a fall already under way is not pulled back to
            // the resting place.
            if (falling || Destroyed()) co_return;
            t = std::min((world().time().time() - phaseStart) * speed, 1.0f);
            transform().setLocalPosition(engine::Vector3::Lerp(from, to, t));
        }
    }
    transform().setLocalPosition(start);
    animStarted = false;
}

// Looks at no more than the first ten colliders found, whatever they are. A light goes together
// with the bubble that touched it, while a cloud stays and changes colour.
void Ball::FindLight(engine::GameObject* activatedByBall) {
    std::vector<engine::Collider2D*> areas =
        world().physics().OverlapCircleAll(transform().position().xy(), kTouchRadius, kBallMask);
    mainscript* controller = mainscript::Instance();
    for (size_t i = 0; i < areas.size() && i < kMaxReactions; ++i) {
        engine::GameObject& item = areas[i]->gameObject();
        if (item.CompareTag("light") && GameEvent::Playing() && controller) {
            controller->DestroySingle(item);
            if (activatedByBall) controller->DestroySingle(*activatedByBall);
        } else if (item.CompareTag("cloud") && GameEvent::Playing()) {
            if (auto* colours = item.GetComponent<ColorManager>()) colours->ChangeRandomColor();
        }
    }
}
