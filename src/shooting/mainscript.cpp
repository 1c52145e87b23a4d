/*
 * Controls the game scene through one live instance. Awake claims that instance, finds the scene
 * objects and fits the layout to the screen; Start clears the previous level's score and colours
 * and subscribes to bubble destruction. Each destruction event goes through BlockGame, which may
 * start GameBlocker, a coroutine that waits until the listed bubbles are gone and the board stands
 * still before asking for play back. Update then judges the level from the goal, the moves left
 * and the hold flags, while separate coroutines time the holds on losing and pausing.
 */
#include "shooting/mainscript.h"
#include "board/Layers.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "rules/GameEvent.h"
#include "rules/LevelCounter.h"
#include "rules/ProgressBarScript.h"
#include "shooting/Ball.h"
#include "shooting/bouncer.h"
#include "ui/BackButton.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

int mainscript::score = 0;
bool mainscript::StopControl = false;
std::map<int, ItemColor> mainscript::colorsDict;
int mainscript::reward = 0;
engine::Vector3 mainscript::lastBall{};
engine::Ref<mainscript> mainscript::inst_;

// The live instance is left alone, so Instance() keeps working after a reset.
void mainscript::ResetClassWide() {
    score = 0;
    StopControl = false;
    colorsDict.clear();
    reward = 0;
    lastBall = {};
}

int mainscript::MovesLeft() {
    float moves = LevelData::LimitAmount();
    // The negated test also sends NaN to 0. The range check must come before the cast, because
    // converting a float beyond int's range is undefined. Fractions are cut, so 2.7 reads as 2.
    if (!(moves > 0)) return 0;
    if (moves >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(moves);
}

namespace {

constexpr std::uint32_t kRestingBallMask = Layers::Mask(Layers::Ball);

// A reference already set in the scene wins; the lookup by name only fills an empty one.
engine::Ref<engine::GameObject> FindIfEmpty(engine::World& world, engine::Ref<engine::GameObject> current,
                                            const char* name) {
    return current ? current : engine::Ref<engine::GameObject>(world.Find(name));
}

} // namespace

void mainscript::Awake() {
    meshes = world().Find("-Meshes");
    // A second controller removes itself and returns before it touches shared state such as the
    // stars provider or the level counter. Start and OnDestroy repeat the instance check for the
    // same reason.
    if (inst_ && inst_.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    inst_ = this;
    // The provider looks through inst_ at each call instead of capturing this, so it yields 0 once
    // the controller is gone.
    LevelData::starsProvider = [] { return inst_ ? inst_->stars : 0; };
    BallOnLine = {};
    touchTheBorder = {};
    ++LevelCounter::levelsCounted;
    if (!world().FindObjectOfType<InitScript>()) gameObject().AddComponent<InitScript>();

    engine::SettingsStore& store = world().store();
    currentLevel = store.GetInt("OpenLevel", 1);
    StopControl = false;
    animTable.clear();
    int sound = store.GetInt("Sound");
    if (SoundBase* player = SoundBase::Instance(); player && player->audioSource)
        player->audioSource->setVolume(static_cast<float>(sound));
    world().audio().mixer().SetFloat(SoundBase::kMixerParameter, SoundBase::MixerDecibels(sound != 0));

    Balls = FindIfEmpty(world(), Balls, "-Ball");
    TopBorder = FindIfEmpty(world(), TopBorder, "TopBorder");
    boxCatapult = FindIfEmpty(world(), boxCatapult, "boxCatapult");
    boxSecond = FindIfEmpty(world(), boxSecond, "boxSecond");
    boxFirst = FindIfEmpty(world(), boxFirst, "boxFirst");

    float p = SetCameraSize();
    if (p != 1) {
        // What stands at the bottom goes down as far as the bottom of the view did, so it keeps
        // its place on screen whatever the stretch.
        engine::Camera* camera = world().mainCamera();
        layoutDrop = camera ? camera->orthographicSize - kViewHalfHeight : 0;
        SetObjectsHeight(layoutDrop);
        SetBottomLimits(layoutDrop);
        // A larger stretch gives a smaller denominator. On a 1:2 screen p is about 1.111, so 1.4
        // is multiplied by 0.889 and becomes about 1.244.
        stepDenominator *= 2 - p;
    }
}

void mainscript::Start() {
    if (inst_.Get() != this) return;
    if (engine::GameObject* creator = world().Find("Creator"))
        creatorBall_ = creator->GetComponent<creatorBall>();
    score = 0;
    // The colours of the previous level's board are no colours of this one.
    colorsDict.clear();
    noSound = world().store().GetInt("noSound") == 1;
    GameEvent::SetStatus(GameState::WaitForPopup);
    // The subscription outlives this call, so it holds a Ref and tests it; OnDestroy removes it by
    // the stored id.
    destroySubscription_ = Ball::OnDestroy.Add([self = engine::Ref<mainscript>(this)](ItemColor) {
        if (self) self->BlockGame();
    });
    world().store().SetInt("Won", 0);
    world().store().Save();
}

void mainscript::OnDestroy() {
    Ball::OnDestroy.Remove(destroySubscription_);
    // A duplicate being destroyed must not clear the reference and provider that belong to the
    // live controller.
    if (inst_.Get() != this) return;
    inst_.Reset();
    LevelData::starsProvider = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout for the screen

float mainscript::SetCameraSize() {
    const engine::Screen& screen = world().screen();
    // 0.5625 is 9:16, and r is how far the screen falls short of it. On a 1:2 screen r is 0.0625,
    // so p is 1.111 and the half-height becomes 7.2 * 0.5625 / 0.5 = 8.1, a layout drop of 0.9.
    // Screens of 9:16 or wider return 1 and leave the camera as it is.
    float r = 0.5625f - static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    if (r <= 0) return 1;
    float p = r / 0.5625f + 1;
    // The view keeps the width it has on a 9:16 screen, so that the board's outer bubbles stay
    // on a taller screen too; it only grows in height.
    float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    if (engine::Camera* camera = world().mainCamera())
        camera->orthographicSize = kViewHalfHeight * 0.5625f / aspect;
    return p;
}

void mainscript::SetObjectsHeight(float proportion) {
    for (const auto& t :
         {boxCatapult, boxSecond, boxFirst, characterT, changeT, potBackT, potFrontT, arrowsT, movesT,
          cubsLandingPlace, ballsDestroyingPlace, borderForRoundedLevels, gameOverBorderT})
        ChangePosByHeight(t.Get(), proportion);
}

void mainscript::ChangePosByHeight(engine::GameObject* t, float proportion) {
    // Empty scene references are allowed and skipped here, so SetObjectsHeight can pass its whole
    // list unchecked.
    if (t) t->transform().Translate({0, heightToMove * proportion, 0});
}

void mainscript::SetBottomLimits(float proportion) {
    // heightToMove defaults to -1, which turns a positive drop into a downward shift: a drop of
    // 0.9 takes bottomBorder from -6 to -6.9. The limits must move by the same amount as the
    // objects in SetObjectsHeight, or they would no longer match what is on screen.
    float shift = heightToMove * proportion;
    bottomBorder += shift;
    lowerLineAngle += shift;
    TopHeightOfLandingCubs += shift;
    BottomHeightOfLandingCubs += shift;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void mainscript::Update() {
    // A running average that closes a tenth of the gap each frame: from 0 with steady 0.02 s
    // frames it reads 0.002, then 0.0038.
    deltaTime += (world().time().deltaTime() - deltaTime) * 0.1f;
    if (auto* ownSound = GetComponent<engine::AudioSource>()) ownSound->setVolume(noSound ? 0.0f : 1.0f);
    CheckBackKey();
    // Zero means nothing is scheduled. The time is cleared before the coroutine starts, so one
    // schedule links the bubbles once and not on every later frame.
    if (dropDownTime != 0 && world().time().time() > dropDownTime) {
        dropDownTime = 0;
        StartCoroutine(getBallsForMesh());
    }
    CatchBallsOffField();
    CheckEndOfLevel();
    UpdateStars();
}

void mainscript::CheckBackKey() {
    if (!world().input().BackPressed()) return;
    // A window in front that closes by the back key takes the press, whichever runs first.
    if (BackButton::FrontmostWindow(world())) return;
    // In play the press only starts a 0.2 s delay, which leaves HoldPausing time to cancel it.
    // During a pause it opens the quit warning, unless that is already showing.
    GameState state = GameEvent::Status();
    if (state == GameState::Playing && !holdPausing) {
        pauseDelay_ = StartCoroutine(PauseAfterDelay());
    } else if (state == GameState::Pause) {
        MenuManager* menus = MenuManager::Instance();
        if (menus && !MenuManager::IsShown(menus->BeAwareOfQuittingToMenu))
            menus->ShowBeAwareOfQuittingToMenu();
    }
}

void mainscript::CheckEndOfLevel() {
    // Every goal kind has its counter, Round levels too.
    GameState state = GameEvent::Status();
    bool complete = LevelData::CheckTargetComplete();
    bool noMoves = LevelData::LimitAmount() <= 0;
    // A met goal wins even while play is held in BlockedGame. Losing is possible only in Playing,
    // and having no moves left is not enough: the launched bubble must be gone, its shot resolved
    // and the hold on losing over, since the last shot may still meet the goal.
    if (complete && (state == GameState::Playing || state == GameState::BlockedGame)) {
        GameEvent::SetStatus(GameState::WinProccess);
    } else if (state == GameState::Playing && (!block || noMoves)) {
        if (complete)
            GameEvent::SetStatus(GameState::WinProccess);
        else if (noMoves && !newBall && !ShotBeingResolved() && !complete && !blockLosingGame)
            GameEvent::SetStatus(GameState::OutOfMoves);
    }
}

void mainscript::UpdateStars() {
    // The score's share of the top threshold; without one (a zero threshold) the bar is full.
    if (ProgressBarScript* bar = ProgressBarScript::Instance())
        bar->UpdateDisplay(
            LevelData::star3 > 0 ? static_cast<float>(score) / static_cast<float>(LevelData::star3) : 1.0f);
    // One star is given even at score 0, and the max calls keep the count from dropping. The
    // markers below follow their own thresholds, so the first can still be dark while stars is 1.
    stars = std::max(stars, 1);
    if (score >= LevelData::star2) stars = std::max(stars, 2);
    if (score >= LevelData::star3) stars = 3;
    const std::array<int, 3> thresholds = {LevelData::star1, LevelData::star2, LevelData::star3};
    for (size_t i = 0; i < thresholds.size(); ++i) {
        engine::GameObject* marker = starsObject[i].Get();
        // A marker already lit is skipped, so its sound plays once and not every frame.
        if (!marker || marker->activeSelf() || score < thresholds[i]) continue;
        marker->SetActive(true);
        if (SoundBase* sound = SoundBase::Instance())
            sound->PlaySound(SoundBase::At(sound->starsGameplay, i));
    }
}

void mainscript::setComboCount(int value) {
    comboCount_ = value;
    SoundBase* sound = SoundBase::Instance();
    if (!sound) return;
    // Counts 1 to 5 pick entries 0 to 4 and higher counts stay on entry 4. From 6 on, entry 3
    // plays as well, so a count of 7 plays entries 4 and 3.
    if (value >= 1)
        sound->PlaySound(SoundBase::At(sound->combo, static_cast<size_t>(std::min(value - 1, 4))));
    if (value >= 6) sound->PlaySound(SoundBase::At(sound->combo, 3));
}

// ---------------------------------------------------------------------------------------------
// Holding play

void mainscript::BlockGame() {
    block = true;
    bool scrolling = creatorBall_ && creatorBall_->levelMoving;
    // One GameBlocker covers a whole batch of pops: blockCheckStarted keeps later destruction
    // events from starting another, except while the board scrolls. With nothing to wait for, the
    // hold is dropped at once.
    if ((!destroyingBalls.empty() && !blockCheckStarted) || scrolling)
        StartCoroutine(GameBlocker());
    else
        block = false;
}

engine::Routine mainscript::GameBlocker() {
    blockCheckStarted = true;
    // Starting as true forces at least one wait to the end of the frame before the list is judged.
    bool pending = true;
    while (pending || (creatorBall_ && creatorBall_->levelMoving) ||
           GameEvent::Status() == GameState::BlockedGame) {
        co_await engine::WaitForEndOfFrame{};
        // An emptied reference counts as finished, just like a bubble marked destroyed, so a
        // removed bubble cannot keep the hold going.
        pending = std::any_of(destroyingBalls.begin(), destroyingBalls.end(),
                              [](const engine::Ref<Ball>& b) { return b && !b->Destroyed(); });
    }
    blockCheckStarted = false;
    // The hold gives play back; it must not cut short a win, a loss or a window that began meanwhile.
    if (GameEvent* events = GameEvent::Instance()) events->RequestPlay();
    destroyingBalls.clear();
    block = false;
}

void mainscript::BlockLosingGame(float time) {
    // curBlockTime counts down, so a request is compared with the time remaining. With 1.5 s left,
    // a request for 1 s is ignored and one for 3 s replaces the running countdown.
    if (time <= curBlockTime) return;
    curBlockTime = time;
    StopCoroutine(losingBlocker_);
    losingBlocker_ = StartCoroutine(LosingBlocker());
}

engine::Routine mainscript::LosingBlocker() {
    engine::Log::Debug(fmt::format("Block losing: {}", world().time().time()));
    blockLosingGame = true;
    while (curBlockTime > 0) {
        curBlockTime -= world().time().deltaTime();
        co_await engine::NextFrame{};
    }
    blockLosingGame = false;
    engine::Log::Debug(fmt::format("Enable losing: {}", world().time().time()));
}

void mainscript::HoldPausing() {
    // Works whichever comes first: a pause already waiting out its delay is cancelled, and
    // holdPausing stops CheckBackKey from starting a new one. Restarting the hold makes the 0.2 s
    // run from the latest call.
    StopCoroutine(pauseDelay_);
    StopCoroutine(holdRoutine_);
    holdRoutine_ = StartCoroutine(HoldPausingFor());
}

engine::Routine mainscript::HoldPausingFor() {
    holdPausing = true;
    co_await engine::WaitForSeconds{0.2f};
    holdPausing = false;
}

engine::Routine mainscript::PauseAfterDelay() {
    co_await engine::WaitForSeconds{0.2f};
    GameEvent::SetStatus(GameState::Pause);
}

engine::Routine mainscript::getBallsForMesh() {
    // Brings the physics shapes up to the current transforms, so the overlap queries below do not
    // search at outdated positions.
    world().physics().SyncTransforms();
    for (engine::GameObject* cell : world().FindGameObjectsWithTag("Mesh")) {
        auto* square = cell->GetComponent<Square>();
        if (!square) continue;
        for (engine::Collider2D* area :
             world().physics().OverlapCircleAll(cell->transform().position().xy(), 0.1f, kRestingBallMask)) {
            Ball* found = area->GetComponent<Ball>();
            // A busy cell keeps the bubble it has; others overlapping its centre are passed over.
            if (!found || square->Busy()) continue;
            square->setBusy(found);
            // The bubble's mover takes over the cell's shift, so the two agree on the row offset.
            if (auto* mover = found->GetComponent<bouncer>()) mover->offset = square->offset;
        }
    }
    co_await engine::WaitForSeconds{0.2f};
}
