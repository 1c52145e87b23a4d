/*
 * Carries a shot from the player's release to the moment it stops. Update turns a tap or click
 * into StartBall, which marks the bubble as in flight through setTarget and pushes its body.
 * FixedUpdate then holds the speed, tests floor and walls, and OnContact reacts to bubbles and the
 * top border. StopBall clears setTarget and may start pullToMesh; once stopedBall is set,
 * SnapToCell puts the bubble at meshPos and turns it into a board bubble. Shots that cannot settle
 * go to DiscardShot so that play continues.
 */
#include <cmath>
#include <string>

#include "board/Layers.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

constexpr float kMaxSpeed = 20;
constexpr float kMinSpeed = 15;
constexpr float kMinClimb = 1.5f;
constexpr float kClimbSpeed = 1.7f;
constexpr float kHighestRelease = 6.0f;
constexpr float kRemovedBelow = -7;
constexpr float kTopOfFlight = 10;
constexpr float kPushScale = 10;
constexpr float kReaimSpeed = 10;
// CheckBallCrossedBorder looks for these two layers only, so settled bubbles on the Ball layer do
// not trigger it.
constexpr std::uint32_t kBorderCrossMask = Layers::Mask(Layers::BorderCross) | Layers::Mask(Layers::NewBall);

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Every frame: the release check, then the out-of-field checks

void Ball::Update() {
    engine::Input& input = world().input();
    std::optional<engine::Vector2> released;
    if (world().application().IsMobile()) {
        // Only the first touch is followed; it must begin off the interface to arm touchBegin.
        if (input.touchCount() > 0) {
            const engine::Touch& touch = input.GetTouch(0);
            if (touch.phase == engine::TouchPhase::Began) {
                if (input.IsPointerOverUI(touch.fingerId)) return;
                touchBegin = true;
            } else if (touch.phase == engine::TouchPhase::Ended && touchBegin) {
                if (input.IsPointerOverUI(touch.fingerId)) return;
                touchBegin = false;
                released = touch.position;
            }
        }
    } else {
        // As with a touch: a click that began on a control (a window's button that closes its
        // window as it is let go) is no release of a shot.
        if (input.GetMouseButtonDown(0)) touchBegin = !input.IsPointerOverUI();
        if (input.GetMouseButtonUp(0)) {
            if (input.IsPointerOverUI() || !touchBegin) return;
            touchBegin = false;
            released = input.mousePosition();
        }
    }
    if (released) TryRelease(*released);
    // The release may already have led to this object's destruction, in which case the field
    // checks are skipped.
    if (!gameObject().destroying()) CheckOutOfField();
}

void Ball::TryRelease(engine::Vector2 screenPoint) {
    mainscript* controller = mainscript::Instance();
    engine::Camera* camera = world().mainCamera();
    if (!controller || !camera) return;
    // Only a waiting launcher bubble passes, and only while no other shot is under way: StartBall
    // sets newBall2, which blocks further releases until it is cleared.
    if (launched || setTarget || controller->newBall2 || !newBall || controller->gameOver) return;
    GameState state = GameEvent::Status();
    if (state != GameState::Playing && state != GameState::WaitForTarget2) return;
    worldPos = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy();
    // The point must lie strictly between the lower aiming line and 6; a tap at exactly 6 is
    // refused.
    if (worldPos.y <= controller->lowerLineAngle || mainscript::StopControl || worldPos.y >= kHighestRelease)
        return;
    if (powerUp == Powerups::NONE) {
        if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->bubble_cannon);
    } else {
        PlayPowerUpSound();
    }
    // Entry 0 of the aim arrays belongs to the main bubble; the final true makes this launch cost
    // a move.
    StartBall({worldPos.x, worldPos.y, 0}, controller->BallOnLine[0].Get(), controller->touchTheBorder[0],
              true);
}

void Ball::CheckOutOfField() {
    float y = transform().position().y;
    // The bottom of the field went down with the view on a taller screen.
    mainscript* game = mainscript::Instance();
    // The limit moves down with the layout: a drop of 1 puts it at -8.
    if (y < kRemovedBelow - (game ? game->layoutDrop : 0)) {
        // A launched shot must end through DiscardShot, because play is waiting for its result;
        // other bubbles can simply be removed.
        if (newBall && launched) {
            DiscardShot("The shot fell out of the field");
            return;
        }
        world().Destroy(gameObject());
        return;
    }
    // Only a bubble in flight is stopped up there, and only once.
    if (y <= kTopOfFlight || !setTarget) return;
    mainscript* controller = mainscript::Instance();
    engine::Transform* balls = controller && controller->Balls ? &controller->Balls->transform() : nullptr;
    // The first child of the balls' parent serves as the top edge of the board.
    engine::Transform* top = balls ? balls->GetChild(0) : nullptr;
    // A round board has no top to hang from: a shot that missed it is lost, as at the bottom.
    bool lost = LevelData::GetTarget() == TargetType::Round || !top;
    if (lost && newBall && launched) {
        DiscardShot("The shot left the field at the top");
    } else if (!top) {
        destroy();
    } else if (y > top->position().y) {
        StopBall(true, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// The launch

void Ball::StartBall(engine::Vector3 worldPos_, Ball* targetBall_, bool touchTheBorder_, bool loseMove) {
    mainscript* controller = mainscript::Instance();
    // The triple's side bubbles have num 1 and 2 and belong to the main bubble's shot, so they
    // neither advance the counter nor report a launch.
    if (controller && num == 0) {
        shotNumber = ++controller->shotsFired;
        controller->ShotLaunched();
    }
    // All grid cells are closed first; DetectSquare, started at the end, opens those ahead of this
    // flight.
    if (creatorBall* builder = creatorBall::Instance()) builder->OffGridColliders();
    // Blocks play during the flight, but leaves a win sequence in its own state.
    if (GameEvent::Status() != GameState::WinProccess) GameEvent::SetStatus(GameState::BlockedGame);
    if (loseMove) LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
    if (controller) {
        if (controller->boxCatapult)
            if (auto* slot = controller->boxCatapult->GetComponent<Square>(); slot && slot->aim_boost_effect)
                slot->aim_boost_effect->SetActive(false);
        controller->destroyingBalls.clear();
    }
    targetBall = targetBall_;
    touchTheBorder = touchTheBorder_;
    NotSorting = false;
    OnThrew.Raise();

    // The side bubbles carry TRIPLE as well, so without the launching-bubble test each would
    // launch two more, without end.
    if (powerUp == Powerups::TRIPLE && controller && controller->lauchingBall.Get() == this)
        LaunchTripleSides();

    engine::Vector3 aim = worldPos_;
    // A direct shot goes for the centre of the predicted bubble. One that bounces first keeps the
    // aimed point, and SwitchVelocity turns it to the bubble at the wall.
    if (targetBall && !touchTheBorder) aim = targetBall->transform().position();
    launched = true;
    engine::Vector3 here = transform().position();
    mTouchOffsetX = aim.x - here.x;
    mTouchOffsetY = aim.y - here.y;
    // Gives the unit direction of flight: an offset of (3, 4) becomes (0.6, 0.8).
    float angle = std::atan2(mTouchOffsetY, mTouchOffsetX);
    xOffset = std::cos(angle);
    yOffset = std::sin(angle);
    dir = {xOffset, yOffset};

    if (auto* circle = circleCollider()) circle->setEnabled(true);
    target = aim;
    setTarget = true;
    startTime = world().time().time();
    dropTarget = here;
    if (InitScript* profile = InitScript::Instance()) profile->BoostActivated = false;
    if (controller) controller->newBall = controller->newBall2 = &gameObject();

    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rb.Get()) {
        // Stopping the body first leaves the push as the sole source of speed. The push grows with
        // the distance to the aim point, and KeepSpeedBand evens out the difference.
        body->setVelocity({0, 0});
        startPos = here;
        body->AddForce((target - dropTarget).xy() * kPushScale, engine::ForceMode2D::Force);
    }
    StartCoroutine(DetectSquare(dir));
}

void Ball::LaunchTripleSides() {
    mainscript* controller = mainscript::Instance();
    creatorBall* builder = creatorBall::Instance();
    if (!controller || !builder || !itemKind_) return;
    // Here k is the side bubble's num and also its index into the aim arrays, where 0 is the main
    // bubble.
    for (int k = 1; k <= 2; ++k) {
        Ball* side = builder->createBall(transform().position(), ItemColor::random, false, 1, nullptr);
        if (!side) continue;
        auto entry = static_cast<size_t>(k);
        side->num = k;
        // Has to be copied, because StartBall assigns a number only to the bubble with num 0.
        side->shotNumber = shotNumber;
        side->SetupBall(true, 1, *itemKind_);
        side->SetPower(powerUp);
        if (auto* circle = side->circleCollider()) circle->setEnabled(false);
        engine::Vector2 point = controller->collidingPoints[entry];
        // The false keeps a triple shot at the price of one move.
        side->StartBall({point.x, point.y, 0}, controller->BallOnLine[entry].Get(),
                        controller->touchTheBorder[entry], false);
    }
}

// ---------------------------------------------------------------------------------------------
// Every physics step: the snap move, the speed band, the walls, the fire-ball limit

void Ball::FixedUpdate() {
    if (GameEvent::Status() == GameState::GameOver) return;
    // The snap comes before the flight steps, so a bubble that found its cell is placed there
    // first.
    if (stopedBall) SnapToCell();
    mainscript* controller = mainscript::Instance();
    float dropDownTime = controller ? controller->dropDownTime : 0;
    if (setTarget && transform().position() != target && !isPaused && world().time().time() > dropDownTime)
        KeepSpeedBand();
    // Tested apart from the speed band, so floor and walls are still checked while the bubble is
    // paused or the drop-down time has not passed.
    if (setTarget) triggerEnter();
    float y = transform().position().y;
    // A fire ball that leaves the range between -10 and 5 is spent: it is destroyed, not settled,
    // and handed over as checkBall.
    if ((y <= -10 || y >= 5) && fireBall && !Destroyed()) {
        setTarget = false;
        launched = false;
        if (controller) {
            controller->DestroySingle(gameObject());
            controller->checkBall = &gameObject();
        }
    }
}

void Ball::SnapToCell() {
    transform().setPosition(meshPos);
    stopedBall = false;
    // Every shot bubble settles, the triple's side bubbles too: left live on the launcher's layer
    // they would never match, fall or be counted.
    if (!newBall && !launched) return;
    // From here on the bubble belongs to the board: its layer changes, it becomes checkBall, and
    // disabling it lets later shots stop against it.
    gameObject().setLayer(Layers::Ball);
    if (mainscript* controller = mainscript::Instance()) controller->checkBall = &gameObject();
    setEnabled(false);
}

void Ball::KeepSpeedBand() {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    engine::Vector2 v = body->velocity();
    // A speed of 40 is divided by 2 to give 20, and a speed of 10 is divided by two thirds to give
    // 15. A body at rest is left alone, which also avoids dividing by zero.
    float s = v.Magnitude();
    if (s > kMaxSpeed)
        v = v / (s / kMaxSpeed);
    else if (s < kMinSpeed && s > 0)
        v = v / (s / kMinSpeed);
    // A shot never crawls sideways.
    if (v.y > 0 && v.y < kMinClimb) v.y = kClimbSpeed;
    // The climb is raised after the scaling, so the final speed can end slightly above 20. Level
    // or downward motion is not lifted.
    body->setVelocity(v);
}

void Ball::triggerEnter() {
    engine::Vector3 at = transform().position();
    // Only a shot whose target lies below zero can end here, so one starting low but aimed upwards
    // passes.
    if (at.y <= bottomBorder && target.y < 0) {
        ExplEffect();
        StopBall(false, nullptr);
        // A shot that ends below the board would otherwise hold play forever.
        if (newBall) DiscardShot("The shot left the field at the bottom");
        // The flight is over, so the wall tests no longer apply.
        return;
    }
    // The walls are coordinates: the flipped target.x keeps a bubble from bouncing twice.
    if (at.x <= leftBorder && target.x < 0) SwitchVelocity();
    if (at.x >= rightBorder && target.x > 0) SwitchVelocity();
}

void Ball::SwitchVelocity() {
    target = {-target.x, target.y, 0};
    engine::Rigidbody2D* body = rb.Get();
    if (body) {
        engine::Vector2 v = body->velocity();
        body->setVelocity({-v.x, v.y});
    }
    // Without a predicted bubble beyond the wall, the mirrored velocity is the whole bounce.
    if (!touchTheBorder || !targetBall) return;
    target = targetBall->transform().position();
    // The speed of 10 lies below the band, so the next KeepSpeedBand raises it to 15 in the same
    // direction.
    if (body) body->setVelocity((target - transform().position()).xy().Normalized() * kReaimSpeed);
}

void Ball::ExplEffect() {
    world().Instantiate("Particles/BubbleExplosion", transform().position() + engine::Vector3{0, 0, -20});
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    OnContact(other);
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) OnContact(*collision.collider);
}

// Trigger and solid contacts both end up here, so the two cannot differ in what they do.
void Ball::OnContact(engine::Collider2D& other) {
    mainscript* controller = mainscript::Instance();
    if (!controller) return;
    engine::GameObject& object = other.gameObject();
    const std::string& name = object.name();
    if (Contains(name, "ball") && setTarget && !controller->reverseMesh[0]) {
        Ball* otherBall = object.GetComponent<Ball>();
        // An enabled ball is not settled on the board, so the triple's bubbles pass one another
        // without stopping.
        if (otherBall && otherBall->enabled()) return;
        if (object.CompareTag("black_hole") && GameEvent::Status() == GameState::Playing)
            controller->DestroySingle(gameObject());
        // Comes before the predicted-bubble test, so a fire ball burns whatever it meets along the
        // way.
        if (fireBall) {
            BurnThrough(object);
            return;
        }
        // A shot with a predicted bubble stops only at that bubble.
        if (targetBall && &object != &targetBall->gameObject()) return;
        StopBall(true, &object);
        return;
    }
    TargetType goal = LevelData::GetTarget();
    // Only Top and RescuePets levels let a shot hang from the border. StopBall sets findMesh,
    // which keeps a repeated contact from stopping the bubble twice.
    if (name == "TopBorder" && setTarget && (goal == TargetType::Top || goal == TargetType::RescuePets) &&
        !findMesh) {
        engine::Vector3 at = transform().position();
        transform().setPosition({at.x, at.y, 0});
        StopBall(true, nullptr);
        if (fireBall) controller->destroyBallsArray(fireballArray, 0, false, nullptr);
    }
}

void Ball::BurnThrough(engine::GameObject& other) {
    mainscript* controller = mainscript::Instance();
    const std::string& tag = other.tag();
    // Returning before the countdown means that these objects use up none of the fire ball's
    // limit.
    if (Contains(tag, "animal") || Contains(tag, "empty") || Contains(tag, "centerball")) return;
    // With a limit of 10, nine bubbles are burnt and the tenth contact stops the ball, which then
    // destroys the bubbles gathered in fireballArray.
    if (--fireBallLimit < 1) {
        StopBall(true, nullptr);
        controller->destroyBallsArray(fireballArray, 0, false, nullptr);
    } else {
        controller->DestroySingle(other);
    }
}

// ---------------------------------------------------------------------------------------------
// The end of the flight

void Ball::StopBall(bool pulltoMesh, engine::GameObject* otherBall) {
    // Also lets SnapToCell settle a bubble that has newBall unset, and keeps TryRelease from
    // firing it again.
    launched = true;
    mainscript* controller = mainscript::Instance();
    if (controller) {
        controller->latestLaunchedBall = this;
        mainscript::lastBall = transform().position();
    }
    if (creatorBall* builder = creatorBall::Instance()) {
        Ball* predicted = controller ? controller->BallOnLine[static_cast<size_t>(num)].Get() : nullptr;
        Ball* hit = otherBall ? otherBall->GetComponent<Ball>() : nullptr;
        // The predicted bubble takes precedence over the one actually hit; the cells around it are
        // opened so that the search has somewhere to place the shot.
        Ball* around = predicted ? predicted : hit;
        if (around && around->square) builder->EnableGridCollidersAroundSquare(*around->square);
    }
    // A zero target fails each sign test in triggerEnter, so no floor or wall reaction can follow.
    target = {};
    setTarget = false;
    if (engine::Rigidbody2D* body = rb.Get()) {
        // Has to be read before the velocity is zeroed; a body already at rest keeps the direction
        // stored earlier.
        if (body->velocity() != engine::Vector2{}) flightAtStop = body->velocity().Normalized();
        body->setVelocity({0, 0});
    }
    findMesh = true;
    if (auto* box = boxCollider()) {
        box->setOffset({0, 0});
        box->setSize({0.6f, 0.6f});
    }
    if (pulltoMesh) StartCoroutine(pullToMesh(engine::Ref<engine::GameObject>(otherBall), [] {}));
    if (controller) controller->reverseMesh[static_cast<size_t>(num)].Reset();
}

void Ball::CheckBallCrossedBorder() {
    if (world().physics().OverlapCircle(transform().position().xy(), 0.1f, kBorderCrossMask))
        if (mainscript* controller = mainscript::Instance()) controller->DestroySingle(gameObject());
}
