#pragma once
// The game's rules, checked after every frame of a world (--check, and every game run of the
// test suite). The first rule that breaks is kept as "<rule>: <detail> (frame N)"; the run
// that owns the checker ends there.
//
// What a level must never do:
// - a settled bubble held by no cell or by two, a cell holding a bubble that is not its own;
// - a bubble left alive outside the field;
// - moves below zero, a shot that does not spend exactly one move, moves that rise unpaid;
// - play coming back after a win or a loss (from the extra-moves offer only once moves were
//   bought);
// - a shot in flight cleared, or its result ended, by something else;
// - an empty launcher for a second of play with moves left;
// - a reached goal that does not end the level won;
// - a win whose stars and score are not in the store by the time its window opens;
// - points other than the scoring rules pay.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "rules/GameState.h"

namespace engine {
class World;
}
class Ball;
class mainscript;

class RulesChecker {
public:
    explicit RulesChecker(engine::World& world);
    ~RulesChecker();
    RulesChecker(const RulesChecker&) = delete;
    RulesChecker& operator=(const RulesChecker&) = delete;

    /// The first rule broken, as "<rule>: <detail> (frame N)"; empty while every rule held.
    const std::string& Broken() const { return broken_; }

private:
    /// What the checker follows of the level being played; fresh with every game scene.
    struct Level {
        engine::Ref<mainscript> controller;
        int frames = 0;
        int shotsThisFrame = 0;
        int score = 0;
        int scorePaid = 0;
        std::set<std::uint64_t> paid;
        float moves = 0;
        int gems = 0;
        std::set<std::uint64_t> launched;
        /// The bubbles of the latest shot (the triple shot has three).
        std::vector<engine::Ref<Ball>> shot;
        bool won = false;
        bool lost = false;
        bool offered = false;
        bool boughtMoves = false;
        bool winSaveDue = false;
        int scoreAtDecision = 0;
        double emptyLauncherSince = -1;
        int goalFramesUnwon = 0;
        std::vector<std::pair<std::uint64_t, double>> outsideSince;
    };

    /// The cells' bubbles of the frame being checked (kept to spare a list a frame).
    std::vector<const Ball*> heldScratch_;

    void AfterFrame();
    void OnStatus(GameState next);
    void OnScored(const Ball& ball, int points);
    void Break(const std::string& rule, const std::string& detail);
    /// Starts following a new game scene when its controller changed; false outside one.
    bool Follow();

    void CheckCells(const std::vector<Ball*>& balls);
    void CheckField(const std::vector<Ball*>& balls);
    void CheckMoves();
    void CheckShot(const std::vector<Ball*>& balls);
    void CheckLauncher();
    void CheckGoal();
    void CheckScore();
    /// The stars and at least `won` points are committed to the store.
    void CheckWinSaved(const char* moment, int won);
    bool ShotInFlight() const;
    /// Follows the bubbles launched since the last look; counts the shots among them.
    void TrackLaunches(const std::vector<Ball*>& balls);

    engine::World& world_;
    /// The frame in progress, counted from 1.
    long frame_ = 1;
    std::string broken_;
    Level level_;
    engine::Event<>::Id frameSubscription_ = 0;
    engine::Event<GameState>::Id statusSubscription_ = 0;
    engine::Event<const Ball&, int>::Id scoreSubscription_ = 0;
};
