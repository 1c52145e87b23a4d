/*
 * Keeps the current game state and runs the work tied to entering it. SetGameStatus filters a
 * request, lets RunEntryAction start saves or timed routines or replace the value, raises OnStatus
 * and stores the state last. The timed routines feed back into SetGameStatus: a lost level moves
 * on to PreFailed, a won one through WinBanner to WinMenu, a closed window back to Playing. A win
 * is saved both when it is decided and after the bonus bubbles, with rewardPaid_ keeping the gems
 * from being paid double.
 */
#include "rules/GameEvent.h"

#include <cmath>
#include <fmt/format.h>
#include <map>

#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/BoostVariables.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"
#include "ui/Tutorial.h"

engine::Ref<GameEvent> GameEvent::instance_;
engine::Event<GameState> GameEvent::OnStatus;
engine::Event<> GameEvent::OnMapState;
engine::Event<> GameEvent::OnEnterGame;

namespace {

// A missing child is logged and comes back as null, which SetShown accepts, so a sequence goes on
// without its banner.
engine::GameObject* CanvasChild(engine::World& world, const char* name) {
    engine::GameObject* canvas = world.Find("Canvas");
    engine::Transform* child = canvas ? canvas->transform().Find(name) : nullptr;
    if (!child) engine::Log::Error(fmt::format("Canvas/{} is missing", name));
    return child ? &child->gameObject() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Play(const SoundBase::Clip& clip) {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(clip);
}

} // namespace

void GameEvent::Awake() {
    if (instance_ && instance_.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void GameEvent::OnEnable() {
    // A duplicate that Awake has marked for destruction must not subscribe, or a scene load would
    // be handled twice.
    if (instance_.Get() != this) return;
    sceneSubscription_ =
        world().SceneLoaded.Add([self = engine::Ref<GameEvent>(this)](const std::string& scene) {
            if (!self) return;
            if (scene == "map")
                self->SetGameStatus(GameState::Map);
            else if (scene == "game" && OnEnterGame.HasSubscribers())
                OnEnterGame.Raise();
        });
}

void GameEvent::OnDisable() {
    world().SceneLoaded.Remove(sceneSubscription_);
}

void GameEvent::OnDestroy() {
    // A duplicate going away must leave the real instance in place.
    if (instance_.Get() == this) instance_.Reset();
}

// ---------------------------------------------------------------------------------------------
// Setting the state

bool GameEvent::LeadsIntoPlay(GameState state) {
    return state == GameState::WaitForPopup || state == GameState::PrePlayBanner ||
           state == GameState::Playing;
}

void GameEvent::RequestPlay() {
    // A request from any other state, such as a win or a loss, is dropped.
    if (LeadsIntoPlay(gameStatus_)) SetGameStatus(GameState::Playing);
}

void GameEvent::SetGameStatus(GameState value) {
    if (value == GameState::Tutorial && !LeadsIntoPlay(gameStatus_)) {
        // A late request: the shot released meanwhile keeps its hold and gets the tutorial;
        // a win, a loss or a window keeps its state and opens none.
        if (gameStatus_ == GameState::BlockedGame) OpenTutorialForLevel();
        return;
    }
    // Asking for the state already held runs no entry action and raises no event.
    if (value != gameStatus_) {
        value = RunEntryAction(value);
        engine::Log::Debug(std::string("GameState: ") + ToString(value));
        // Listeners still read the previous value.
        OnStatus.Raise(value);
    }
    // Outside the check above, so a repeated WaitAfterClose starts another one-second wait.
    if (value == GameState::WaitAfterClose) StartCoroutine(WaitAfterClose());
    // Stored last: a state that a listener sets from inside the event is overwritten here.
    gameStatus_ = value;
}

GameState GameEvent::RunEntryAction(GameState value) {
    switch (value) {
    case GameState::Map:
        EnterMap();
        break;
    case GameState::OutOfMoves:
        StartCoroutine(LoseAction());
        break;
    case GameState::GameOver:
        BoostVariables::ResetBoosts();
        break;
    case GameState::WinProccess:
        BoostVariables::ResetBoosts();
        // WinAction sets winStarted before its first wait, so entering this state again starts no
        // second sequence.
        if (!winStarted) {
            // Saved the moment it is decided: quitting during the win sequence keeps the win.
            SaveResult();
            StartCoroutine(WinAction());
        }
        break;
    case GameState::Tutorial:
        // A request, never a stored state: play goes on with the level's tutorial open.
        gameStatus_ = GameState::Playing;
        OpenTutorialForLevel();
        // SetGameStatus announces and stores this Playing, not the Tutorial it was asked for.
        return GameState::Playing;
    default:
        break;
    }
    return value;
}

void GameEvent::EnterMap() {
    engine::SettingsStore& store = world().store();
    // The flag is used up here, so the congratulations are considered once per saved win. With 30
    // markers, OpenLevel 30 gives 31 > 30 and shows them; 29 gives 30 and does not.
    if (store.GetInt("Won") == 1) {
        store.SetInt("Won", 0);
        int openLevel = store.GetInt("OpenLevel");
        InitScript* profile = InitScript::Instance();
        // The markers are looked up here: the profile's list is filled on first use.
        int markers = profile ? static_cast<int>(profile->GetMapLevels().size()) : 0;
        // A map without markers has no last level to congratulate on.
        if (markers > 0 && openLevel + 1 > markers)
            if (MenuManager* menus = MenuManager::Instance()) menus->ShowCongratulations();
    }
    if (OnMapState.HasSubscribers()) OnMapState.Raise();
}

void GameEvent::OpenTutorialForLevel() {
    // Level 8 opens the fire window; a level outside this table gets the general window only if
    // Tutorial has an entry for it.
    static const std::map<int, void (GameEvent::*)()> tutorials = {
        {1, &GameEvent::ShowTutorial},        {8, &GameEvent::ShowFireTutorial},
        {11, &GameEvent::ShowTripleTutorial}, {13, &GameEvent::ShowRockTutorial},
        {20, &GameEvent::ShowGrowTutorial},   {21, &GameEvent::ShowFrozenTutorial},
        {26, &GameEvent::ShowWaterTutorial},  {31, &GameEvent::ShowWoodTutorial},
    };
    mainscript* controller = mainscript::Instance();
    if (!controller) return;
    // Where a feature window and the level tutorial teach the same thing, the player sees the
    // feature window alone.
    if (auto it = tutorials.find(controller->currentLevel); it != tutorials.end())
        (this->*(it->second))();
    else if (Tutorial::EntryFor(controller->currentLevel))
        ShowTutorial();
}

void GameEvent::ShowTutorialWindow(const std::string& window) {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->tutorial);
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowTutorialWindow(window);
}

void GameEvent::ShowTutorial() {
    ShowTutorialWindow("MenuTutorial");
}
void GameEvent::ShowFireTutorial() {
    ShowTutorialWindow("MenuFireTutorial");
}
void GameEvent::ShowTripleTutorial() {
    ShowTutorialWindow("MenuTripleTutorial");
}
void GameEvent::ShowRockTutorial() {
    ShowTutorialWindow("MenuRockTutorial");
}
void GameEvent::ShowGrowTutorial() {
    ShowTutorialWindow("MenuGrowTutorial");
}
void GameEvent::ShowFrozenTutorial() {
    ShowTutorialWindow("MenuFrozenTutorial");
}
void GameEvent::ShowWaterTutorial() {
    ShowTutorialWindow("MenuWaterTutorial");
}
void GameEvent::ShowWoodTutorial() {
    ShowTutorialWindow("MenuWoodTutorial");
}
void GameEvent::ShowFireBallTutorial() {
    ShowTutorialWindow("MenuFireBallTutorial");
}
void GameEvent::ShowGrowBallTutorial() {
    ShowTutorialWindow("MenuGrowBallTutorial");
}
void GameEvent::ShowWaterBallTutorial() {
    ShowTutorialWindow("MenuWaterBallTutorial");
}

void GameEvent::ShowPreTutorial() {
    SetShown(CanvasChild(world(), "PreTutorial"), true);
}

// ---------------------------------------------------------------------------------------------
// Timed sequences

engine::Routine GameEvent::WaitAfterClose() {
    co_await engine::WaitForSeconds{1.0f};
    // A window opened again meanwhile stays open.
    if (gameStatus_ == GameState::WaitAfterClose) SetGameStatus(GameState::Playing);
}

engine::Routine GameEvent::LoseAction() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlayOutOfMoves();
    // Held as a Ref because the banner may be gone when the wait ends.
    engine::Ref<engine::GameObject> banner = CanvasChild(world(), "OutOfMoves");
    SetShown(banner.Get(), true);
    co_await engine::WaitForSeconds{1.5f};
    SetShown(banner.Get(), false);
    // Moves may have been added while the banner was up; then the state is left alone.
    if (LevelData::LimitAmount() <= 0) SetGameStatus(GameState::PreFailed);
    co_await engine::WaitForSeconds{0.1f};
}

int GameEvent::GemReward(int score) {
    // One gem per thousand points, rounded to the nearest: 2600 points give 3 gems, 400 give none.
    // In the default rounding mode an exact half goes to the even number.
    float product = static_cast<float>(score) * 0.001f;
    return static_cast<int>(std::nearbyint(product));
}

// The order matters: disabled bubbles fall first, then those under -Ball, then the moves left are
// fired, and the result is saved again only when nothing tagged Ball remains, so bonus points
// count.
engine::Routine GameEvent::WinAction() {
    winStarted = true;
    engine::Ref<engine::GameObject> cleared = CanvasChild(world(), "LevelCleared");
    SetShown(cleared.Get(), true);
    SetShown(world().Find("Music"), false);
    if (SoundBase* sound = SoundBase::Instance()) Play(sound->winSound);
    co_await engine::WaitForSeconds{1.0f};

    for (engine::GameObject* object : world().FindGameObjectsWithTag("Ball"))
        if (Ball* resting = object->GetComponent<Ball>(); resting && !resting->enabled())
            resting->StartFall();
    co_await engine::WaitForSeconds{1.0f};

    std::vector<engine::Ref<Ball>> board;
    // The children are copied first, so the loop does not depend on the container's list staying
    // unchanged while bubbles start to fall.
    if (engine::GameObject* container = world().Find("-Ball"))
        for (engine::Transform* child : std::vector<engine::Transform*>(container->transform().children()))
            if (Ball* bubble = child->gameObject().GetComponent<Ball>()) {
                board.emplace_back(bubble);
                bubble->StartFall();
            }
    co_await FireRemainingMoves();
    // Bubbles may have been destroyed during the bonus, so each Ref is checked before the second
    // StartFall.
    for (const auto& bubble : board)
        if (bubble) bubble->StartFall();

    co_await ClearRemainingBubbles();
    co_await engine::WaitForSeconds{1.0f};
    SaveWin();
}

// Spends one move per bubble taken from the second box: 3 moves left fire 3 bubbles and stop at 0.
// The loop relies on the box being refilled elsewhere; while it is empty, a pass just waits a
// frame.
engine::Routine GameEvent::FireRemainingMoves() {
    int fired = 0;
    do {
        mainscript* controller = mainscript::Instance();
        Square* second =
            controller && controller->boxSecond ? controller->boxSecond->GetComponent<Square>() : nullptr;
        if (second && second->Busy()) {
            co_await engine::WaitForSeconds{0.1f};
            // The controller and the box's bubble are read again, since either may have changed
            // during the wait.
            controller = mainscript::Instance();
            if (Ball* bonus = second->Busy(); bonus && controller) {
                // A float stops counting down past 2^24: the bonus ends after its most bubbles.
                bool last = ++fired >= kMostBonusBubbles;
                LevelData::SetLimitAmount(last ? 0.0f : LevelData::LimitAmount() - 1);
                second->setBusy(nullptr);
                bonus->transform().SetParent(controller->Balls ? &controller->Balls->transform() : nullptr);
                // ClearRemainingBubbles finds bubbles by this tag, so the bonus ones must carry
                // it.
                bonus->gameObject().setTag("Ball");
                bonus->PushBallAFterWin();
            }
        }
        co_await engine::WaitForEndOfFrame{};
    } while (LevelData::LimitAmount() > 0);
}

// Retags what it pushes off, so the next search no longer finds it. Falling bubbles keep their tag
// and hold the loop until they lose it or are destroyed, which happens outside this routine.
engine::Routine GameEvent::ClearRemainingBubbles() {
    while (!world().FindGameObjectsWithTag("Ball").empty()) {
        co_await engine::WaitForSeconds{0.1f};
        for (engine::GameObject* object : world().FindGameObjectsWithTag("Ball")) {
            Ball* bubble = object->GetComponent<Ball>();
            if (bubble && bubble->falling) continue;
            object->setTag("Destroy");
            if (bubble) bubble->PushBallAFterWin();
        }
    }
}

void GameEvent::SaveWin() {
    SetGameStatus(GameState::WinBanner);
    if (SoundBase* sound = SoundBase::Instance()) Play(sound->aplauds);
    // Saved again because the bonus bubbles may have raised the score, stars and reward.
    SaveResult();
    SetShown(CanvasChild(world(), "LevelCleared"), false);
    SetGameStatus(GameState::WinMenu);
}

// Made to run more than once per win: stars and score are written only when higher than the stored
// ones, and gems are added only for the difference.
void GameEvent::SaveResult() {
    engine::SettingsStore& store = world().store();
    store.SetInt("Won", 1);
    mainscript* controller = mainscript::Instance();
    if (controller) controller->UpdateStars();
    int level = controller ? controller->currentLevel : store.GetInt("OpenLevel", 1);
    int stars = controller ? controller->stars : 0;
    std::string starsKey = SettingsStoreMapProgressManager::GetLevelKey(level);
    if (stars > store.GetInt(starsKey)) store.SetInt(starsKey, stars);
    std::string scoreKey = "Score" + std::to_string(level);
    if (mainscript::score > store.GetInt(scoreKey)) store.SetInt(scoreKey, mainscript::score);
    // The reward follows the score; what an earlier save paid is not paid again.
    mainscript::reward = GemReward(mainscript::score);
    // A first save at 4200 points pays 4 gems; a second at 6800 is worth 7, so 3 more are owed.
    int owed = mainscript::reward - rewardPaid_;
    rewardPaid_ = mainscript::reward;
    if (InitScript* profile = InitScript::Instance(); profile && owed > 0) profile->AddGems(owed);
    store.Save();
}
