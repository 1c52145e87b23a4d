#pragma once
// The holder of the game-wide state. Setting the state runs its entry action, announces the
// change and then stores it; the win and lose sequences are its timed routines.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rules/GameState.h"

class GameEvent : public engine::Behaviour {
public:
    /// The live holder, or nullptr.
    static GameEvent* Instance() { return instance_.Get(); }
    /// The live holder's state; Loading when there is none.
    static GameState Status() { return instance_ ? instance_->gameStatus_ : GameState::Loading; }
    /// Sets the live holder's state; nothing when there is none.
    static void SetStatus(GameState value) {
        if (instance_) instance_->SetGameStatus(value);
    }
    /// True while the player may aim and shoot.
    static bool Playing() { return Status() == GameState::Playing; }

    /// Every change of the state, raised before the new value is stored.
    static engine::Event<GameState> OnStatus;
    static engine::Event<> OnMapState;
    static engine::Event<> OnEnterGame;

    bool winStarted = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    GameState GameStatus() const { return gameStatus_; }
    /// Runs the entry action of `value`, logs and announces it, then stores it.
    void SetGameStatus(GameState value);
    /// A request to play (a tutorial closed, the opening hold over): it hands play over from the
    /// opening states only, never over a win, a loss, a window or a shot in flight.
    void RequestPlay();
    /// True in the states that a request to play may end.
    static bool LeadsIntoPlay(GameState state);

    engine::Routine WinAction();
    engine::Routine LoseAction();
    engine::Routine WaitAfterClose();

    void ShowTutorial();
    void ShowFireTutorial();
    void ShowTripleTutorial();
    void ShowRockTutorial();
    void ShowGrowTutorial();
    void ShowFrozenTutorial();
    void ShowWaterTutorial();
    void ShowWoodTutorial();
    void ShowFireBallTutorial();
    void ShowGrowBallTutorial();
    void ShowWaterBallTutorial();
    /// Shows the small window "PreTutorial" under "Canvas".
    void ShowPreTutorial();

    /// Gems paid for a level won with `score` points.
    static int GemReward(int score);

private:
    GameState RunEntryAction(GameState value);
    void EnterMap();
    void OpenTutorialForLevel();
    void ShowTutorialWindow(const std::string& window);
    void SaveWin();
    /// Saves the win as it stands: stars and best score when better, the reward not yet paid.
    void SaveResult();
    engine::Routine FireRemainingMoves();
    engine::Routine ClearRemainingBubbles();

    /// The most bonus bubbles a win fires off; moves beyond that are dropped.
    static constexpr int kMostBonusBubbles = 100;

    GameState gameStatus_ = GameState::Loading;
    /// Gems of this level's reward paid so far.
    int rewardPaid_ = 0;
    engine::Event<const std::string&>::Id sceneSubscription_ = 0;
    static engine::Ref<GameEvent> instance_;
};
