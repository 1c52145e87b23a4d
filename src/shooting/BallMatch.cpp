/*
 * Finds groups of equal colour, removes single bubbles and tests whether a bubble still hangs from
 * its anchor. Both searches are recursive and use the list they fill as their record of visited
 * bubbles, so an entry must go in before the search moves on. A landed bubble gathers its group,
 * the controller is given the popping, and a completion callback then starts the check for loose
 * bubbles. Removing one bubble may instead crack it, send it to the goal or set off its power
 * first.
 */
#include "board/Layers.h"
#include "shooting/Ball.h"

#include <algorithm>

#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/ColorManager.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

constexpr std::uint32_t kRestingBallMask = Layers::Mask(Layers::Ball);
// The first ring around the shot is tighter than the later flood steps: a bubble 0.95 away is not
// taken directly but can still join through another one.
constexpr float kFirstRingDistance = 0.9f;
constexpr float kFloodDistance = 1.0f;
constexpr float kHangingNeighbourDistance = 0.9f;
constexpr float kAnchorBelowTopBorder = 0.5f;

/// Only plain bubbles and caged cubs join a group by colour.
bool JoinsByColour(const Ball& ball) {
    const auto& kind = ball.itemKind();
    return kind && (kind->itemType == ItemTypes::Simple || kind->itemType == ItemTypes::Cub);
}

std::optional<ItemColor> ColourOf(const Ball& ball) {
    if (!ball.itemKind()) return std::nullopt;
    return ball.itemKind()->color;
}

/// One flood-fill step from `self`; the next step runs on the other class of the bubble found,
/// so the Ball and bouncer searches keep calling each other.
void FloodStep(engine::GameObject& self, std::vector<engine::Ref<Ball>>& b, int counter, bool nextOnBouncer) {
    Ball* own = self.GetComponent<Ball>();
    if (!own) return;
    std::optional<ItemColor> colour = ColourOf(*own);
    engine::Vector3 centre = self.transform().position();
    for (engine::Collider2D* area :
         self.world().physics().OverlapCircleAll(centre.xy(), kFloodDistance, kRestingBallMask)) {
        Ball* other = area->GetComponent<Ball>();
        // The colour compared is that of the bubble the step starts from, not that of the shot.
        // This matters with colorBoost, where each first neighbour spreads through its own colour.
        if (!other || ColourOf(*other) != colour || !JoinsByColour(*other)) continue;
        // The overlap query reports colliders that merely touch the circle, so the distance
        // between centres is tested as well.
        if (engine::Vector3::Distance(centre, other->transform().position()) > kFloodDistance) continue;
        if (Ball::findInArray(b, other)) continue;
        // Added before the recursion; otherwise two neighbours would keep finding each other
        // without end.
        b.emplace_back(other);
        ++counter;
        if (nextOnBouncer) {
            if (auto* mover = other->GetComponent<bouncer>()) mover->checkNextNearestColor(b, counter);
        } else {
            other->checkNextNearestColor(b, counter);
        }
    }
}

} // namespace

// The callback captures the shot number by value and not the bubble, which may be gone by the time
// the popping ends.
void Ball::DestroyMatchColors() {
    // The falling check belongs to the shot this bubble came with.
    checkNearestColor([shot = shotNumber] {
        if (mainscript* controller = mainscript::Instance())
            controller->StartCoroutine(controller->SeekAndDestroyAloneBall(shot));
    });
    if (mainscript* controller = mainscript::Instance()) controller->checkBall.Reset();
}

// Collects the group around this bubble and pops it if it is large enough. The callback is run or
// handed on in each outcome, also when the bubble is already destroyed, because the falling check
// depends on it.
void Ball::checkNearestColor(std::function<void()> callback) {
    mainscript* controller = mainscript::Instance();
    if (Destroyed() || !controller) {
        if (callback) callback();
        return;
    }
    auto group = std::make_shared<std::vector<engine::Ref<Ball>>>();
    group->emplace_back(this);
    engine::Vector3 centre = transform().position();
    for (engine::GameObject* candidate : FindBallsByColor(itemKind_ ? itemKind_->color : ItemColor::BLUE)) {
        float d = engine::Vector3::Distance(candidate->transform().position(), centre);
        // The bubble finds itself at distance 0 and is already the first entry, so it is skipped
        // here.
        if (d <= 0 || d > kFirstRingDistance) continue;
        // No look-up first: a bubble met again by the flood fill stands twice in the list.
        group->emplace_back(candidate->GetComponent<Ball>());
        if (auto* mover = candidate->GetComponent<bouncer>()) mover->checkNextNearestColor(*group, 0);
    }
    // Repeated entries count. If B and C touch both the shot A and each other, the list becomes A,
    // B, C, C and the size is 4. A repeat needs two neighbours besides A, so it cannot lift a pair
    // to three.
    controller->countOfPreparedToDestroy = static_cast<int>(group->size());
    // A colour booster pops with a single neighbour; other bubbles need three in the group, the
    // shot included.
    size_t threshold = colorBoost ? 2 : 3;
    bool pops = group->size() >= threshold;
    if (!pops) controller->setComboCount(0);
    controller->dropingDown = false;
    // Runs before the outcome is acted on, so lights and clouds react even to a shot that pops
    // nothing.
    FindLight(&gameObject());
    if (!pops) {
        if (callback) callback();
        group->clear();
        return;
    }
    controller->setComboCount(controller->ComboCount() + 1);
    controller->destroyBallsArray(std::shared_ptr<const std::vector<engine::Ref<Ball>>>(group), 0.00001f,
                                  false, [callback] {
                                      if (callback) callback();
                                  });
    // The popping routine keeps its own copy; it sees this list empty from now on.
    group->clear();
}

// Searches the whole board by tag and leaves the distance test to the caller. With colorBoost the
// colour is ignored, but the item type still counts.
std::vector<engine::GameObject*> Ball::FindBallsByColor(ItemColor color) const {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* object : world().FindGameObjectsWithTag("Ball")) {
        Ball* ball = object->GetComponent<Ball>();
        if (ball && ColorComparision(*ball, color) && JoinsByColour(*ball)) found.push_back(object);
    }
    return found;
}

bool Ball::ColorComparision(const Ball& ball, ItemColor color) const {
    if (colorBoost) return true;
    // A bubble without an item kind has no colour and so equals none.
    return ColourOf(ball) == color;
}

void Ball::checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter) {
    FloodStep(gameObject(), b, counter, true);
}

bool Ball::findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj) {
    // Expired entries are skipped, so a null destObj is never reported as found.
    return std::any_of(b.begin(), b.end(),
                       [destObj](const engine::Ref<Ball>& entry) { return entry && entry.Get() == destObj; });
}

// Appends the live entries of b that b2 lacks. The returned reference is b2 itself.
std::vector<engine::Ref<Ball>>& Ball::addFrom(const std::vector<engine::Ref<Ball>>& b,
                                              std::vector<engine::Ref<Ball>>& b2) {
    for (const auto& entry : b)
        if (entry && !findInArray(b2, entry.Get())) b2.push_back(entry);
    return b2;
}

void bouncer::checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter) {
    FloodStep(gameObject(), b, counter, false);
}

bool bouncer::findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj) {
    return Ball::findInArray(b, destObj);
}

// ---------------------------------------------------------------------------------------------
// Destroying one bubble

namespace {

float BlockTimeOf(Powerups power) {
    switch (power) {
    case Powerups::FIRE:
        return Ball::FIRE_BLOCK_TIME;
    case Powerups::GROW:
        return Ball::GROW_BLOCK_TIME;
    case Powerups::WATER:
        return Ball::WATER_BLOCK_TIME;
    case Powerups::TRIPLE:
        return Ball::TRIPLE_BLOCK_TIME;
    case Powerups::NONE:
        break;
    }
    return 0;
}

// A null list means that no power is switched off.
bool Contains(const std::vector<Powerups>* list, Powerups power) {
    return list && std::find(list->begin(), list->end(), power) != list->end();
}

} // namespace

// Runs the full removal once; a repeated call returns without running its callback. An unbreakable
// colour or a bubble with a stage left survives unless destroyAnyway is set, and both exits come
// before destroyStarted, so a later call can still remove it.
void Ball::destroy(bool destroyAnyway, const std::vector<Powerups>* disablePower,
                   std::function<void()> callback) {
    if (destroyStarted) return;
    mainscript* controller = mainscript::Instance();
    if (float block = BlockTimeOf(powerUp); block > 0 && controller) controller->BlockLosingGame(block);
    ItemColor colour = itemKind_ ? itemKind_->color : ItemColor::BLUE;
    if (colour == ItemColor::Unbreakable && !destroyAnyway) {
        if (auto* picture = renderer()) picture->setEnabled(true);
        if (callback) callback();
        return;
    }
    bool breakable = itemKind_ && itemKind_->itemType == ItemTypes::Breakable;
    // At 1 or more another stage follows and the bubble only cracks; at 0 a breakable one is
    // removed like the rest.
    bool cracks = breakable && itemKind_->appearBallAfterDestroyNum >= 1;
    if (cracks && !destroyAnyway) {
        // The bubble stays on the board, so a mark set earlier must not make other searches skip
        // it.
        setDestroyed(false);
        OpenBreakableBall();
        if (callback) callback();
        return;
    }
    // Set before the power runs, because GROW and WATER end by calling destroy on this same
    // bubble, which must then do nothing.
    destroyStarted = true;
    setDestroyed(true);
    LeaveRound();
    // The object lives on while its effects run; with its colliders off, overlap searches no
    // longer find it.
    for (engine::Collider2D* area : gameObject().GetComponents<engine::Collider2D>())
        area->setEnabled(false);
    if (gameObject().name().starts_with("ball")) gameObject().setLayer(Layers::Default);
    if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) {
        // A freed cub on its way to the goal icon is no board bubble: no cell, group or
        // clean-up may take it for one.
        gameObject().setTag("Destroy");
        if (auto* picture = renderer()) picture->setEnabled(true);
        // FlyToTarget counts the goal and destroys the object, so this path raises no OnDestroy,
        // shows no explosion and pays no score.
        StartCoroutine(FlyToTarget());
        if (callback) callback();
        return;
    }
    OnDestroy.Raise(colour);
    if (!disableBasicExplosion) ExplEffect();
    if (controller)
        std::erase_if(controller->destroyingBalls,
                      [this](const engine::Ref<Ball>& entry) { return entry.Get() == this; });
    // A bubble that drops with stages left goes without this effect.
    if (!(falling && cracks)) SetOnDestroyEffectPrefab();
    if (LevelData::GetTarget() == TargetType::Top && isTarget)
        world().Instantiate("Prefabs/TargetStar", transform().position());
    PopupScore(score * scoreCombo, transform().position());

    // The power is on the caller's list, so the bubble goes at once without setting it off.
    if (Contains(disablePower, powerUp)) {
        if (callback) callback();
        world().Destroy(gameObject());
        return;
    }
    // A power can finish much later, when the bubble may no longer exist. The callback runs even
    // then, and only the rest depends on the reference.
    engine::Ref<Ball> self(this);
    ExecutePowerup([self, callback] {
        if (callback) callback();
        if (!self) return;
        // The bubble is marked destroyed by now, so checkNearestColor skips the search and goes
        // straight to the falling check.
        if (self->powerUp != Powerups::NONE) self->DestroyMatchColors();
        self->world().Destroy(self->gameObject());
    });
}

void Ball::CheckNearBreakable() {
    std::vector<const engine::GameObject*> seen;
    engine::Vector3 centre = transform().position();
    for (engine::Collider2D* area :
         world().physics().OverlapCircleAll(centre.xy(), kFloodDistance, kRestingBallMask)) {
        engine::GameObject& object = area->gameObject();
        // An object with two colliders is reported twice and would otherwise lose two stages to
        // one hit.
        if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
        seen.push_back(&object);
        Ball* other = object.GetComponent<Ball>();
        if (!other || !other->itemKind() || other->itemKind()->itemType != ItemTypes::Breakable) continue;
        if (engine::Vector3::Distance(centre, object.transform().position()) > kFloodDistance) continue;
        other->OpenBreakableBall();
    }
    // A colour booster is used up here, after the breakable neighbours have been opened.
    if (colorBoost) destroy(false, nullptr, nullptr);
}

// Moves the bubble one stage on, or destroys it when no stage is left. If a stage is announced but
// has no next kind, the bubble stays as it is.
void Ball::OpenBreakableBall() {
    if (!itemKind_ || itemKind_->appearBallAfterDestroyNum < 1) {
        destroy(false, nullptr, nullptr);
        return;
    }
    const ItemKind* next = itemKind_->GetNextBallAfterDestroy();
    if (!next) return;
    if (next->color == ItemColor::random) {
        // A frozen bubble thawing into a colour.
        if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->hitIce);
        DestroyPrefabs();
        if (auto* colours = GetComponent<ColorManager>()) colours->ChangeRandomColor();
    } else {
        setItemKind(next);
    }
}

// ---------------------------------------------------------------------------------------------
// Hanging from the top

bool Ball::checkNearestBall(std::vector<engine::Ref<Ball>>& b) {
    mainscript* controller = mainscript::Instance();
    // Without a controller the bubble counts as hanging, so that nothing is dropped.
    if (!controller) return true;
    engine::Vector3 centre = transform().position();
    // Without a top border the gap below is 0, so outside round boards each bubble counts as
    // anchored. With the border at 5, one at 4.6 is anchored and one at 4.4 is not.
    float topY = controller->TopBorder ? controller->TopBorder->transform().position().y : centre.y;
    // A round board hangs from its centre, not from the top.
    bool anchored = LevelData::GetTarget() == TargetType::Round ? gameObject().CompareTag("centerball")
                                                                : topY - centre.y <= kAnchorBelowTopBorder;
    // True means that the path walked so far hangs: it is stored in controlArray, where later
    // searches can stop early, and b is emptied. False leaves the bubbles visited in b, and if the
    // first call returns it, they form a loose group.
    if (anchored || findInArray(controller->controlArray, this)) {
        addFrom(b, controller->controlArray);
        b.clear();
        return true;
    }
    b.emplace_back(this);
    for (const engine::Ref<Ball>& neighbour : nearBalls) {
        Ball* n = neighbour.Get();
        // Bubbles being removed are moved off this layer by destroy when their name starts with
        // "ball", so they no longer hold others up.
        if (!n || n->gameObject().layer() != Layers::Ball) continue;
        float d = engine::Vector3::Distance(centre, n->transform().position());
        if (d <= 0 || d > kHangingNeighbourDistance || findInArray(b, n)) continue;
        if (n->checkNearestBall(b)) return true;
    }
    return false;
}
