/*
 * Keeps track of which bubble sits in a board cell or launcher slot, and moves bubbles along the
 * launcher queue. The object's name fixes its role on waking. Board cells are filled through
 * setBusy, from a trigger contact or by the board builder, and drop out of the per-frame pass.
 * Launcher slots work in Update: with the extra-switch boost a bubble is made in First and passes
 * to Second and then the Catapult; without it, Second makes the bubble. In Update a slot takes a
 * bubble only while busy_ is empty.
 */
#include "board/Square.h"

#include "board/LevelData.h"
#include "board/creatorBall.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

bool Square::waitForAnim = false;

namespace {

Square* SlotOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<Square>() : nullptr;
}

// The names must match exactly; anything else, numbered lattice cells included, becomes a Cell.
SquareRole RoleOf(const std::string& name) {
    if (name == "boxCatapult") return SquareRole::Catapult;
    if (name == "boxSecond") return SquareRole::Second;
    if (name == "boxFirst") return SquareRole::First;
    return SquareRole::Cell;
}

float DistanceTo(const Ball& ball, const engine::Transform& slot) {
    return engine::Vector2::Distance(ball.transform().position().xy(), slot.position().xy());
}

} // namespace

void Square::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    thisName = gameObject().name();
    role_ = RoleOf(thisName);
}

Ball* Square::Busy() const {
    return busy_.Get();
}

// Emptying with nullptr does not touch the bubble that was held: its square link still points
// here. That is why OnTriggerStay2D and the board builder also ask whether square->Busy() is that
// bubble.
void Square::setBusy(Ball* ball) {
    if (ball) {
        if (role_ == SquareRole::Catapult)
            if (mainscript* controller = mainscript::Instance()) controller->lauchingBall = ball;
        // CreateLauncherBall sets NotSorting on its bubbles, so while it stays set they get no
        // cell link, drawing order or collider setup here.
        if (!ball->NotSorting) {
            ball->SetOrderPrefabs();
            ball->square = this;
            ball->SetupCollider();
            if (ball->gameObject().CompareTag("centerball"))
                if (auto* picture = ball->renderer()) picture->sortingOrder = 100;
        }
        // Runs before busy_ changes, so Busy() still gives the previous content during the call.
        if (!IsLauncherSlot()) ball->JoinRound();
    }
    busy_ = ball;
}

// Only this cell's bubble is sent off here, towards the other cell. The references are exchanged
// directly, so the steps of setBusy run for neither bubble.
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

// The Mesh tag is the one getBallsForMesh searches for, so the emptied cell can be given a bubble
// again.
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

// Only switches the glow on; UpdateCatapult switches it off when it loads the next bubble.
void Square::CheckAimBoost() {
    if (role_ == SquareRole::Catapult && BoostVariables::AimBoost && aim_boost_effect)
        aim_boost_effect->SetActive(true);
}

void Square::OnTriggerStay2D(engine::Collider2D& other) {
    // Launcher slots are given their bubbles; taking back one that is moving on would let two
    // slots hold the same bubble.
    if (IsLauncherSlot()) return;
    if (busy_ || other.gameObject().name().find("ball") == std::string::npos) return;
    // A bubble that wobbles into a neighbouring cell stays its own cell's.
    Ball* touching = other.GetComponent<Ball>();
    if (!touching || (touching->square && touching->square->Busy() == touching)) return;
    setBusy(touching);
}

// ---------------------------------------------------------------------------------------------
// Launcher slots

bool Square::IsLauncherSlot() const {
    return role_ != SquareRole::Cell;
}

void Square::Update() {
    // A board cell has nothing to do each frame: it leaves the pass for good (its role is
    // fixed when it wakes).
    if (role_ == SquareRole::Cell) {
        engine::Behaviour::Update();
        return;
    }
    // The flag is static, so all launcher slots pause together, including their release check.
    if (waitForAnim) return;
    if (role_ == SquareRole::Catapult)
        UpdateCatapult();
    else if (role_ == SquareRole::Second)
        UpdateSecond();
    else
        UpdateFirst();
    // Comes after the refill step, so a slot emptied here is filled by a later Update at the
    // earliest.
    ReleaseWhenGone();
}

// Makes no bubble itself: it takes the one in boxSecond, and only in the Playing state.
// lauchingBall is set by hand because busy_ is written without setBusy.
void Square::UpdateCatapult() {
    if (busy_) return;
    Square* feeder = SlotOf(boxSecond);
    Ball* next = feeder ? feeder->Busy() : nullptr;
    if (!next || GameEvent::Status() != GameState::Playing) return;
    if (auto* mover = next->GetComponent<bouncer>()) mover->bounceToCatapult(transform().position());
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->cannon_reload);
    mainscript* controller = mainscript::Instance();
    if (controller) controller->lauchingBall = next;
    if (auto* picture = next->renderer()) picture->sortingOrder += 10;
    busy_ = next;
    if (aim_boost_effect) aim_boost_effect->SetActive(false);
    feeder->setBusy(nullptr);
    if (controller) controller->SetColorsForNewBall();
}

void Square::UpdateSecond() {
    if (busy_) return;
    GameState state = GameEvent::Status();
    int moves = mainscript::MovesLeft();
    mainscript* controller = mainscript::Instance();
    int before = controller ? controller->LauncherBubblesBefore(*this) : 0;
    if (!BoostVariables::ExtraSwitchBallsBoost) {
        // The queue never shows more bubbles than there are moves left, and feeds the last one.
        bool playing = (state == GameState::Playing || state == GameState::WaitForTarget2) && moves > before;
        // This case ignores before: with one move left and before at 1, Playing makes no bubble
        // but WinProccess does.
        bool sendingOff = (state == GameState::WinProccess || state == GameState::PrePlayBanner) && moves > 0;
        if (playing || sendingOff) CreateLauncherBall(-1);
        return;
    }
    // With the boost on, the bubble comes from boxFirst whatever the game state; state and moves
    // were checked when First made it.
    Square* feeder = SlotOf(boxFirst);
    Ball* next = feeder ? feeder->Busy() : nullptr;
    if (!next) return;
    if (auto* mover = next->GetComponent<bouncer>()) mover->bounceTo(transform().position());
    busy_ = next;
    feeder->setBusy(nullptr);
    if (auto* picture = next->renderer()) picture->sortingOrder = 1;
}

void Square::UpdateFirst() {
    if (busy_ || !BoostVariables::ExtraSwitchBallsBoost) return;
    if (!enabledWheel) {
        if (engine::Transform* stand = transform().GetChild(0)) stand->gameObject().SetActive(true);
        enabledWheel = true;
    }
    GameState state = GameEvent::Status();
    int moves = mainscript::MovesLeft();
    mainscript* controller = mainscript::Instance();
    int before = controller ? controller->LauncherBubblesBefore(*this) : 0;
    bool playing = (state == GameState::Playing || state == GameState::WaitForTarget2) && moves > before;
    bool sendingOff = state == GameState::WinProccess && moves > 0;
    if (playing || sendingOff) CreateLauncherBall(2);
}

// A negative sortingOrder keeps the order the bubble was created with. If no bubble comes back the
// slot stays empty, and a later Update tries again.
void Square::CreateLauncherBall(int sortingOrder) {
    mainscript* controller = mainscript::Instance();
    Ball* created = controller ? controller->createFirstBall(transform().position()) : nullptr;
    if (!created) return;
    created->NotSorting = true;
    if (auto* picture = created->renderer(); picture && sortingOrder >= 0)
        picture->sortingOrder = sortingOrder;
    // Stored at once: the contact that would also report it comes a physics step later, and
    // the slot must not make a second bubble meanwhile.
    busy_ = created;
}

void Square::ReleaseWhenGone() {
    Ball* held = busy_.Get();
    if (!held) return;
    bool gone = false;
    if (role_ == SquareRole::Catapult) {
        gone = held->setTarget;
    } else {
        // A bubble still moving in starts farther away than that; it is kept.
        float limit = role_ == SquareRole::First ? 2.0f : 0.9f;
        // A resting bubble 1.0 away is let go by Second, whose limit is 0.9, but kept by First,
        // whose limit is 2.0.
        gone = DistanceTo(*held, transform()) > limit && !world().tweens().IsMoving(held->gameObject());
    }
    if (gone) busy_.Reset();
}
