#include "shooting/mainscript.h"

#include <algorithm>
#include <cmath>

#include "board/LevelData.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "ui/SoundBase.h"

namespace {

constexpr size_t kPerfectListSize = 10;
constexpr int kComboSoundEvery = 6;
constexpr float kShortestFallingWait = 0.6f;
constexpr float kBubblesPerFallingSecond = 50.0f;
constexpr size_t kMostNeighboursToSeed = 6;
// Past the outer face of a side wall, below the pots, or far above the board: out of the field.
constexpr float kOffFieldSide = 4.35f;
constexpr float kOffFieldBelow = -7.0f;
constexpr float kOffFieldAbove = 12.0f;

bool Holds(const std::vector<engine::Ref<Ball>>& list, const Ball* ball) {
    return Ball::findInArray(list, ball);
}

} // namespace

void mainscript::CatchBallsOffField() {
    std::vector<engine::Ref<Ball>> off;
    // The pots went down with the view on a taller screen, and the bottom of the field with them.
    const float below = kOffFieldBelow - layoutDrop;
    std::erase_if(fallingBalls, [&off, below](const engine::Ref<Ball>& ref) {
        Ball* ball = ref.Get();
        if (!ball || !ball->falling || ball->destroyStarted || ball->gameObject().destroying()) return true;
        engine::Vector3 at = ball->transform().position();
        if (std::abs(at.x) <= kOffFieldSide && at.y >= below && at.y <= kOffFieldAbove) return false;
        off.push_back(ref);
        return true;
    });
    // Ended after the list is pruned: an ending fall may set others falling.
    for (const engine::Ref<Ball>& ball : off)
        if (ball) ball->EndFall();
}

void mainscript::destroyBallsArray(std::vector<engine::Ref<Ball>> b, float speed, bool byPower,
                                   std::function<void()> callback) {
    destroyBallsArray(std::make_shared<const std::vector<engine::Ref<Ball>>>(std::move(b)), speed, byPower,
                      std::move(callback));
}

void mainscript::destroyBallsArray(std::shared_ptr<const std::vector<engine::Ref<Ball>>> b, float,
                                   bool byPower, std::function<void()> callback) {
    StartCoroutine(DestroyCor(std::move(b), byPower, std::move(callback)));
}

engine::Routine mainscript::DestroyCor(std::shared_ptr<const std::vector<engine::Ref<Ball>>> b, bool byPower,
                                       std::function<void()> callback) {
    std::vector<engine::Ref<Ball>> balls;
    for (const auto& entry : *b)
        if (!std::any_of(balls.begin(), balls.end(),
                         [&](const engine::Ref<Ball>& kept) { return kept == entry; }))
            balls.push_back(entry);
    int step = 1;
    int sounds = 0;
    for (const engine::Ref<Ball>& ball : balls) {
        if (!ball) continue;
        if (!Holds(destroyingBalls, ball.Get())) destroyingBalls.push_back(ball);
        if (++sounds % kComboSoundEvery == 0)
            if (SoundBase* sound = SoundBase::Instance())
                sound->PlaySound(SoundBase::Random(sound->combo, world().random(), 4));
        co_await engine::WaitForFixedUpdate{};
        ++step;
        // The caller's list as it is now: a colour match has emptied its own by then.
        if (b->size() > kPerfectListSize && world().random().Range(0, 10) > 5 && perfect)
            perfect->SetActive(true);
        if (!ball) continue;
        ball->scoreCombo = step;
        ball->destroy(byPower, nullptr, nullptr);
    }
    if (callback) callback();
}

void mainscript::DestroySingle(engine::GameObject& obj, float) {
    Ball* ball = obj.GetComponent<Ball>();
    if (!ball) return;
    if (obj.CompareTag("light")) DestroyLine(*ball, false, nullptr);
    ball->destroy(false, nullptr, nullptr);
}

void mainscript::destroyAllballs() {
    if (!Balls) return;
    std::vector<engine::Ref<Ball>> all;
    for (engine::Transform* child : Balls->transform().children())
        if (!child->gameObject().CompareTag("centerball"))
            if (Ball* ball = child->gameObject().GetComponent<Ball>()) all.emplace_back(ball);
    for (const auto& ball : all)
        if (ball) ball->destroy(false, nullptr, nullptr);
}

bool mainscript::ShotInFlight(int shot) const {
    // The switched-on bubbles (board bubbles rest switched off), from the world's index.
    for (engine::Component* component : world().LiveList<Ball>()) {
        const auto& ball = static_cast<const Ball&>(*component);
        if (ball.shotNumber == shot && (ball.setTarget || ball.findMesh || ball.stopedBall)) return true;
    }
    return false;
}

engine::Routine mainscript::SeekAndDestroyAloneBall(int shot) {
    if (shot == shotsFired) newBall2.Reset();
    co_await engine::WaitForSeconds{std::max(
        static_cast<float>(countOfPreparedToDestroy) / kBubblesPerFallingSecond, kShortestFallingWait)};
    connectNearBallsGlobal();
    controlArray.clear();
    // Not emptied between seeds: a floating cluster stays in it after it was dropped.
    std::vector<engine::Ref<Ball>> floating;
    for (engine::GameObject* object : world().FindGameObjectsWithTag("Ball")) {
        Ball* ball = object->GetComponent<Ball>();
        if (!ball || Holds(controlArray, ball) || ball->nearBalls.size() > kMostNeighboursToSeed ||
            ball->falling || ball->enabled())
            continue;
        ball->checkNearestBall(floating);
        if (!floating.empty()) FallBalls(floating);
    }
    if (creatorBall_) creatorBall_->StartCoroutine(creatorBall_->getBallsForMesh());
    dropingDown = false;
    // A round board stays where it is; it turns instead (LockLevelRounded).
    if (creatorBall_ && LevelData::GetTarget() != TargetType::Round)
        creatorBall_->StartCoroutine(creatorBall_->MoveUpDownCor(true));
    co_await engine::WaitForEndOfFrame{};
    // One shot's result hands play back once; nothing from an earlier shot ends a later one.
    if (shot == shotsFired && !shotReopened_ && !ShotInFlight(shot)) {
        shotReopened_ = true;
        newBall.Reset();
        if (GameEvent::Status() == GameState::BlockedGame) GameEvent::SetStatus(GameState::Playing);
    }
    SetColorsForNewBall();
}

void mainscript::FallBalls(std::vector<engine::Ref<Ball>> b) {
    for (const auto& ball : b) {
        if (!ball) continue;
        if (!Holds(destroyingBalls, ball.Get())) destroyingBalls.push_back(ball);
        if (!ball->Destroyed()) ball->StartFall();
    }
}

engine::Routine mainscript::PlayPopsThreeTime() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitForSeconds{0.1f};
        if (SoundBase* sound = SoundBase::Instance())
            sound->PlaySound(SoundBase::Random(sound->combo, world().random()));
    }
}

engine::Routine mainscript::PlayExplosionAfterDelay() {
    co_await engine::WaitForSeconds{0.4f};
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->explosion);
}
