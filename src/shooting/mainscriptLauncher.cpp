/*
 * Runs the two launcher boxes and keeps the set of colours a launcher bubble may have. The bubbles
 * in boxCatapult and boxSecond trade places through a pair of tweens, while their slots are
 * reassigned at once. Colours are gathered from the tagged bubbles into colorsDict, which then
 * decides whether the bubble in the catapult has to be recoloured. The neighbour links of the
 * field are rebuilt here too.
 */
#include <algorithm>

#include "board/Layers.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/ColorManager.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

// Null stands both for a box that is gone and for one without a Square, so callers need one test.
Square* SlotOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<Square>() : nullptr;
}

// Searches by value, because the keys are only running indexes.
bool InDict(ItemColor color) {
    return std::any_of(mainscript::colorsDict.begin(), mainscript::colorsDict.end(),
                       [color](const auto& entry) { return entry.second == color; });
}

} // namespace

// Swaps only when both boxes hold a bubble and the one in the catapult carries no power-up;
// otherwise nothing moves.
void mainscript::ChangeBall() {
    engine::Log::Debug("Change Ball");
    Square* catapult = SlotOf(boxCatapult);
    Square* second = SlotOf(boxSecond);
    Ball* current = catapult ? catapult->Busy() : nullptr;
    if (current && current->PowerUp() != Powerups::NONE) return;
    // Set before the second box is read. Within this method only the bail-out below clears it; a
    // swap that goes ahead leaves it set.
    Square::waitForAnim = true;
    Ball* next = second ? second->Busy() : nullptr;
    if (!next || !current) {
        Square::waitForAnim = false;
        return;
    }
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->changeBalls);
    if (catapult->aim_boost_effect) catapult->aim_boost_effect->SetActive(false);
    current->newBall = false;
    auto* currentPicture = current->renderer();
    auto* nextPicture = next->renderer();
    if (currentPicture && nextPicture) std::swap(currentPicture->sortingOrder, nextPicture->sortingOrder);

    // Held as a Ref because the bubble may be destroyed during the 0.3 s the tween runs.
    engine::Ref<bouncer> nextMover(next->GetComponent<bouncer>());
    world().tweens().MoveTo(next->gameObject(), {.position = catapult->transform().position(),
                                                 .time = 0.3f,
                                                 .easetype = engine::EaseType::linear,
                                                 .onComplete = [nextMover] {
                                                     if (nextMover) nextMover->newBall();
                                                 }});
    world().tweens().MoveTo(current->gameObject(), {.position = second->transform().position(),
                                                    .time = 0.3f,
                                                    .easetype = engine::EaseType::linear,
                                                    .onComplete = {}});
    // The slots change owner right away, so Busy() can name a bubble that is still on its way
    // there.
    second->setBusy(current);
    catapult->setBusy(next);
    engine::Log::Debug("Ball Changed");
}

// Counts occupied boxes in launcher order, stopping at the slot itself: 0 for the catapult, 0 or 1
// for the second box, up to 2 for a slot that is neither.
int mainscript::LauncherBubblesBefore(const Square& slot) const {
    int before = 0;
    for (const engine::Ref<engine::GameObject>& box : {boxCatapult, boxSecond}) {
        Square* ahead = SlotOf(box);
        if (!ahead || ahead == &slot) break;
        if (ahead->Busy()) ++before;
    }
    return before;
}

Ball* mainscript::createFirstBall(engine::Vector3 pos) {
    engine::GameObject* creator = world().Find("Creator");
    creatorBall* builder = creator ? creator->GetComponent<creatorBall>() : nullptr;
    if (!builder) return nullptr;
    return builder->createBall(pos, ItemColor::random, true, 1, nullptr);
}

// Rebuilds colorsDict with gapless keys from 0, one per distinct colour, so three colours get keys
// 0, 1 and 2. SetColorsForNewBall relies on this when it draws a key below the size.
void mainscript::GetColorsInGame() {
    colorsDict.clear();
    int newBallLayer = world().physics().NameToLayer("NewBall");
    int key = 0;
    for (engine::GameObject* object : world().FindGameObjectsWithTag("Ball")) {
        Ball* ball = object->GetComponent<Ball>();
        if (!ball || !ball->itemKind() || ball->Destroyed() || object->layer() == newBallLayer) continue;
        const ItemKind& kind = *ball->itemKind();
        if (kind.itemType != ItemTypes::Simple && kind.itemType != ItemTypes::Cub) continue;
        if (kind.color == ItemColor::Unbreakable || InDict(kind.color)) continue;
        colorsDict[key++] = kind.color;
    }
}

void mainscript::SetColorsForNewBall() {
    GetColorsInGame();
    Square* catapult = SlotOf(boxCatapult);
    Ball* current = catapult ? catapult->Busy() : nullptr;
    if (!current || colorsDict.empty() || current->PowerUp() != Powerups::NONE) return;
    // A rainbow bubble matches every colour; a new colour would only cost it its look.
    if (current->colorBoost) return;
    // A colour still found on the field is kept; only one that has died out is replaced.
    if (current->itemKind() && InDict(current->itemKind()->color)) return;
    auto* colors = current->GetComponent<ColorManager>();
    if (!colors) return;
    int key = world().random().Range(0, static_cast<int>(colorsDict.size()));
    colors->SetColor(colorsDict.at(key));
}

void mainscript::SetPower(Powerups powerup) {
    if (Ball* current = lauchingBall.Get()) current->SetPower(powerup);
}

// Fills fixedBalls with every tagged object first, so the list is complete before the first bubble
// links up. Linking itself is limited to the Ball layer.
void mainscript::connectNearBallsGlobal() {
    fixedBalls.clear();
    std::vector<engine::GameObject*> tagged = world().FindGameObjectsWithTag("Ball");
    for (engine::GameObject* object : tagged)
        fixedBalls.emplace_back(object);
    for (engine::GameObject* object : tagged)
        if (object->layer() == Layers::Ball)
            if (Ball* ball = object->GetComponent<Ball>()) ball->connectNearBalls();
}
