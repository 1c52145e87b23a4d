/*
 * Sets off the power a bubble carries and plays the sound that goes with it. A power fires once
 * for each bubble, and the controller does the clearing while a callback reports the end. GROW and
 * WATER wrap that callback so that the bubble itself is destroyed afterwards. A plain bubble can
 * also pass the trigger on to the extra bubbles touching it.
 */
#include <array>
#include <utility>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/RunCallback.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

/// Neighbours a freshly shot water bubble looks at, as (rows down, columns right), in order.
constexpr std::array<std::pair<int, int>, 7> kWaterNeighbours = {
    {{1, 0}, {1, 1}, {1, -1}, {0, 1}, {0, -1}, {-1, 0}, {-1, 1}}};

/// Runs `callback`, then destroys the bubble (a destruction already under way ignores this).
std::function<void()> ThenDestroy(Ball& ball, std::function<void()> callback) {
    // Holds a reference that can be tested, because the callback run first may already have
    // removed the bubble.
    return [self = engine::Ref<Ball>(ball), callback = std::move(callback)] {
        RunCallback(callback);
        if (self) self->destroy();
    };
}

} // namespace

// The callback goes down just one path. A bubble without a square or controller keeps its power
// unspent, since executed is still false there.
void Ball::ExecutePowerup(std::function<void()> callback) {
    mainscript* controller = mainscript::Instance();
    if (executed || !square || !controller) {
        RunCallback(callback);
        return;
    }
    // Set before the effect starts, so a chain that leads back to this bubble only runs its
    // callback and does not fire again.
    executed = true;
    switch (powerUp) {
    case Powerups::FIRE:
        if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->hitFire);
        controller->BlockLosingGame(FIRE_BLOCK_TIME);
        ExplFireballEffect();
        DestroyPrefabs();
        controller->StartCoroutine(controller->PlayExplosionAfterDelay());
        controller->DestroyAround(*this, 2, std::move(callback));
        break;
    case Powerups::TRIPLE:
        controller->BlockLosingGame(TRIPLE_BLOCK_TIME);
        controller->DestroyAround(*this, 1, std::move(callback));
        break;
    case Powerups::GROW:
        controller->BlockLosingGame(GROW_BLOCK_TIME);
        controller->GrowEffectPub(*this, ThenDestroy(*this, std::move(callback)));
        break;
    case Powerups::WATER: {
        controller->BlockLosingGame(WATER_BLOCK_TIME);
        Square* target = WaterTargetSquare();
        Ball* washed = target ? target->Busy() : nullptr;
        // The line may start from another bubble, but the one destroyed at the end is still this
        // one.
        controller->DestroyLine(washed ? *washed : *this, true, ThenDestroy(*this, std::move(callback)));
        break;
    }
    case Powerups::NONE:
        RunCallback(callback);
        break;
    }
}

// Picks the cell in steps, where a later step overrides an earlier one: own cell, first occupied
// neighbour of a new bubble, predicted hit of the latest shot. The result can be null or empty,
// which the caller answers by using the bubble itself.
Square* Ball::WaterTargetSquare() const {
    Square* own = square.Get();
    creatorBall* builder = creatorBall::Instance();
    mainscript* controller = mainscript::Instance();
    if (!own || !builder || !controller) return own;
    Square* target = own;
    if (newBall && own->row != 0) {
        // Stands only if no listed neighbour is occupied. For row 4, column 3 this is (3, 2),
        // while the loop tries (5, 3), (5, 4), (5, 2), (4, 4), (4, 2), (3, 3) and (3, 4).
        target = builder->GetSquare(own->row - 1, own->col - 1);
        for (auto [down, right] : kWaterNeighbours) {
            Square* cell = builder->GetSquare(own->row + down, own->col + right);
            if (cell && cell->Busy()) {
                target = cell;
                break;
            }
        }
    }
    bool isTheShot = controller->latestLaunchedBall.Get() == this;
    if (Ball* predicted = controller->BallOnLine[0].Get(); isTheShot && predicted && predicted->square)
        target = predicted->square.Get();
    // A shot whose chosen cell holds no bubble falls back to its own cell.
    if (isTheShot && (!target || !target->Busy())) target = own;
    return target;
}

void Ball::ExecutPowerupsAround(std::function<void()> callback) {
    ExecutePowerup([self = engine::Ref<Ball>(this), callback] {
        // Gathered in full before anything fires, so the walk over nearBalls is finished when the
        // effects begin to change the board.
        std::vector<engine::Ref<Ball>> touched;
        if (self && self->itemKind() && self->itemKind()->itemType == ItemTypes::Simple)
            for (const engine::Ref<Ball>& near : self->nearBalls) {
                Ball* other = near.Get();
                if (other && other != self.Get() && !other->Destroyed() && other->itemKind() &&
                    other->itemKind()->itemType == ItemTypes::Extra)
                    touched.push_back(near);
            }
        // With nothing touched the callback runs once here. Otherwise each touched bubble gets its
        // own copy, so two of them can run it twice, and the caller's callback must bear that.
        if (touched.empty()) {
            RunCallback(callback);
            return;
        }
        // All of them go off now; the completion follows each effect as it ends.
        for (const engine::Ref<Ball>& other : touched)
            if (other) other->ExecutePowerup(callback);
    });
}

void Ball::ExplFireballEffect() {
    engine::GameObject* effect =
        world().Instantiate("Particles/AfterFireBall", transform().position() + engine::Vector3{0, 0, -20});
    mainscript* controller = mainscript::Instance();
    if (effect && controller && controller->meshes)
        effect->transform().SetParent(&controller->meshes->transform());
}

// The indices tie each power to a place in powerup_shoot: FIRE 0, TRIPLE 1, WATER 2, GROW 3.
// Reordering that list changes which sound a power makes.
void Ball::PlayPowerUpSound() {
    SoundBase* sound = SoundBase::Instance();
    if (!sound) return;
    switch (powerUp) {
    case Powerups::FIRE:
        sound->PlaySound(SoundBase::At(sound->powerup_shoot, 0));
        break;
    case Powerups::TRIPLE:
        sound->PlaySound(SoundBase::At(sound->powerup_shoot, 1));
        break;
    case Powerups::WATER:
        sound->PlaySound(SoundBase::At(sound->powerup_shoot, 2));
        break;
    case Powerups::GROW:
        sound->PlaySound(SoundBase::At(sound->powerup_shoot, 3));
        break;
    case Powerups::NONE:
        break;
    }
}
