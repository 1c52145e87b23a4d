/*
 * Drops a figure from where it wakes to a random landing point. Awake fills in the landing area
 * and calls StartFall, which picks the point and notes the start time; FixedUpdate then places the
 * figure by elapsed time, and Land settles it exactly on the point and swaps the parachute for the
 * shadow.
 */
#include "rules/Cub.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

void Cub::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (SoundBase* sound = SoundBase::Instance()) {
        sound->PlaySound(sound->pops);
        sound->PlaySound(SoundBase::Random(sound->baby, world().random()));
    }
    float bottom = 0, top = 0;
    if (mainscript* controller = mainscript::Instance()) {
        bottom = controller->BottomHeightOfLandingCubs;
        top = controller->TopHeightOfLandingCubs;
    }
    randomPos = {engine::Vector3{kLandingLeft, bottom, 0}, engine::Vector3{kLandingRight, top, 0}};
    StartFall();
}

void Cub::StartFall() {
    startTime_ = world().time().time();
    startPos_ = transform().position();
    fraction_ = 0;
    targetPos = {world().random().Range(randomPos[0].x, randomPos[1].x),
                 world().random().Range(randomPos[0].y, randomPos[1].y), 0};
    // Figures that land further right, or lower, draw in front.
    int order = static_cast<int>(std::fabs(10 * targetPos.y) + 2 + 10 * targetPos.x);
    // A landing at (2, -3) gives 30 + 2 + 20 = 52, above the 42 of one at (1, -3).
    if (transform().childCount() > 0)
        for (auto* picture :
             transform().GetChild(0)->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            picture->sortingOrder = order;
    falling_ = true;
}

void Cub::FixedUpdate() {
    if (!falling_) return;
    // Checked before the move, so the step that reaches the target only places the figure there
    // and the next one lands it.
    if (fraction_ >= 1) {
        Land();
        return;
    }
    fraction_ = (world().time().time() - startTime_) / kFallSeconds;
    transform().setPosition(engine::Vector3::Lerp(startPos_, targetPos, std::min(fraction_, 1.0f)));
}

void Cub::Land() {
    falling_ = false;
    landed_ = true;
    if (anim) anim->SetTrigger("idle");
    if (shadow) shadow->SetActive(true);
    if (parachute) parachute->SetActive(false);
    transform().setPosition(targetPos);
    transform().setRotation(0);
}
