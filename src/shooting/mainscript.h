#pragma once
// The game-scene controller: lays the scene out for the screen, holds the state shared by the
// launcher, the aim and the flying bubbles, checks the end of the level every frame and holds
// play while bubbles are being destroyed or the board scrolls.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Ball;
class Square;
class creatorBall;

class mainscript : public engine::Behaviour {
public:
    /// The live controller, or nullptr.
    static mainscript* Instance() { return inst_.Get(); }
    static int Score() { return score; }
    /// The class-wide values back to those of a fresh process.
    static void ResetClassWide();
    /// The moves left as a whole number; a count too large for an int reads as the largest one.
    static int MovesLeft();

    static int score;
    static bool StopControl;
    static std::map<int, ItemColor> colorsDict;
    static int reward;
    static engine::Vector3 lastBall;

    int currentLevel = 1;
    engine::Ref<Ball> lauchingBall;
    engine::Ref<creatorBall> creatorBall_;
    engine::Ref<engine::GameObject> meshes;
    engine::Ref<engine::GameObject> boxCatapult, boxFirst, boxSecond;
    engine::Ref<engine::GameObject> Balls;
    std::array<engine::Ref<Ball>, 3> BallOnLine;
    std::array<bool, 3> touchTheBorder{};
    std::array<engine::Ref<Square>, 3> reverseMesh;
    std::array<engine::Vector2, 3> collidingPoints{};
    float duration = 1;
    float lowerLineAngle = -2.5f;
    float heightToMove = -1;
    float TopHeightOfLandingCubs = -2.7f;
    float BottomHeightOfLandingCubs = -3.5f;
    float stepDenominator = 1.4f;
    float bottomBorder = -6.0f;
    float leftBorder = -3.8f;
    float rightBorder = 3.8f;
    float gameOverBorder = -3.0f;
    std::vector<engine::Ref<Ball>> destroyingBalls;
    /// Bubbles that started to fall, until their fall ends.
    std::vector<engine::Ref<Ball>> fallingBalls;
    bool block = false;
    bool blockCheckStarted = false;
    bool blockLosingGame = false;
    float curBlockTime = 0;
    bool holdPausing = false;
    bool noSound = false;
    bool isPaused = false;
    bool gameOver = false;
    engine::Ref<engine::GameObject> newBall, newBall2;
    /// Shots launched in this level; each bubble of a shot carries its number (Ball::shotNumber).
    int shotsFired = 0;
    /// True from a launch until that shot's result has handed play back. (`newBall` alone cannot
    /// tell: it reads empty once the shot's bubble is gone, also while a triple's sides still fly.)
    bool ShotBeingResolved() const { return shotsFired > 0 && !shotReopened_; }
    /// A shot was launched: its result is pending.
    void ShotLaunched() { shotReopened_ = false; }
    int stars = 0;
    std::array<engine::Ref<engine::GameObject>, 3> starsObject;
    engine::Ref<engine::GameObject> arrows;
    engine::Ref<engine::GameObject> TopBorder;
    int TargetCounter = 0;
    float deltaTime = 0;
    float dropDownTime = 0;
    std::map<const engine::GameObject*, bool> animTable;
    /// The bubble whose result is being processed, and the last bubble launched.
    engine::Ref<engine::GameObject> checkBall;
    engine::Ref<Ball> latestLaunchedBall;
    /// Size of the last group found (also sets the falling check's delay).
    int countOfPreparedToDestroy = 0;
    bool dropingDown = false;
    /// Bubbles known to hang from the top, rebuilt by every falling check.
    std::vector<engine::Ref<Ball>> controlArray;
    std::vector<engine::Ref<engine::GameObject>> fixedBalls;
    /// The "perfect" banner, the floating score label, the freed cub figure and the blast flame.
    engine::Ref<engine::GameObject> perfect;
    std::string popupScore = "Prefabs/PopupScore";
    std::string cubPrefab = "Prefabs/Cub";
    std::string fireEffect = "Particles/Fire";

    /// Scene objects moved with the screen stretch (set in the scene; any may be empty).
    engine::Ref<engine::GameObject> characterT, changeT, potBackT, potFrontT, arrowsT, movesT,
        cubsLandingPlace, ballsDestroyingPlace, borderForRoundedLevels, gameOverBorderT;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int ComboCount() const { return comboCount_; }
    /// Stores the count and plays its combo sounds.
    void setComboCount(int value);
    int TargetCounter1() const { return TargetCounter; }
    std::array<engine::Ref<Ball>, 3>& ballOnLine() { return BallOnLine; }

    /// Raises the stars to what the score has earned, lighting their markers.
    void UpdateStars();
    /// Visible half-height of the camera on a 9:16 screen: its half-width, 4.05, takes in the
    /// shifted rows' last bubbles, whose outer edge is 4.02 right of the launcher.
    static constexpr float kViewHalfHeight = 7.2f;
    /// How far what stands at the bottom went down for a screen taller than 9:16 (0 on 9:16).
    float layoutDrop = 0;
    /// Fits the camera to a screen narrower than 9:16; returns the stretch p (1 when unchanged).
    float SetCameraSize();
    void SetObjectsHeight(float proportion);
    void ChangePosByHeight(engine::GameObject* t, float proportion);
    void SetBottomLimits(float proportion);
    /// Holds play until destruction and scrolling are over.
    void BlockGame();
    /// Suspends losing for `time` seconds (a shorter request changes nothing).
    void BlockLosingGame(float time);
    /// Keeps the back key from also pausing the game for 0.2 s.
    void HoldPausing();
    engine::Routine PauseAfterDelay();
    /// Links bubbles without a cell to the empty cells under them, then waits 0.2 s.
    engine::Routine getBallsForMesh();

    // --- launcher and queue (mainscriptLauncher.cpp) ----------------------------------------
    /// Swaps the current and the next bubble.
    void ChangeBall();
    /// A new launcher bubble of a board colour at `pos`.
    Ball* createFirstBall(engine::Vector3 pos);
    /// Rebuilds colorsDict from the bubbles on the board.
    void GetColorsInGame();
    /// Re-colours the current bubble if its colour left the board.
    void SetColorsForNewBall();
    /// Gives the bubble in the launcher a power-up.
    void SetPower(Powerups powerup);
    /// Refreshes the neighbour lists of every resting bubble.
    void connectNearBallsGlobal();
    /// Launcher bubbles queued before `slot` (the shooting slot first, then "boxSecond").
    int LauncherBubblesBefore(const Square& slot) const;

    // --- popping and falling (mainscriptDestroy.cpp) -----------------------------------------
    /// Pops the bubbles of `b`, one per physics step (`speed` plays no part).
    void destroyBallsArray(std::vector<engine::Ref<Ball>> b, float speed, bool byPower,
                           std::function<void()> callback);
    /// The same for a list its caller may empty after handing it over (the routine keeps a copy
    /// and watches the list's size).
    void destroyBallsArray(std::shared_ptr<const std::vector<engine::Ref<Ball>>> b, float speed, bool byPower,
                           std::function<void()> callback);
    engine::Routine DestroyCor(std::shared_ptr<const std::vector<engine::Ref<Ball>>> b, bool byPower,
                               std::function<void()> callback);
    void DestroySingle(engine::GameObject& obj, float speed = 0);
    void destroyAllballs();
    /// The falling check after a result of shot `shot`. The first to end once every bubble of
    /// the latest shot has settled hands play back; an earlier shot's late result never does.
    engine::Routine SeekAndDestroyAloneBall(int shot);
    void FallBalls(std::vector<engine::Ref<Ball>> b);
    /// Ends the fall of every bubble flung past the walls or below the pots: none is caught there.
    void CatchBallsOffField();
    engine::Routine PlayPopsThreeTime();
    engine::Routine PlayExplosionAfterDelay();

    // --- power-up effects (mainscriptPower.cpp) ------------------------------------------------
    void DestroyAround(Ball& thisBall, int radius, std::function<void()> callback);
    void GrowEffectPub(Ball& thisBall, std::function<void()> callback);
    void DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback);
    std::vector<engine::Ref<Ball>> GetLine(Ball* ball);
    /// The timed routines behind the three effects above.
    engine::Routine DestroyAroundCor(engine::Ref<Ball> thisBall, int radius, std::function<void()> callback);
    engine::Routine GrowEffect(engine::Ref<Ball> thisBall, std::function<void()> callback);
    engine::Routine WaterWash(engine::Ref<Ball> ball, std::vector<engine::Ref<Square>> cells,
                              std::function<void()> callback);

private:
    engine::Routine GameBlocker();
    engine::Routine LosingBlocker();
    engine::Routine HoldPausingFor();
    void CheckBackKey();
    void CheckEndOfLevel();

    /// Whether a bubble of shot `shot` is still in flight or finding its cell.
    bool ShotInFlight(int shot) const;

    int comboCount_ = 0;
    /// The latest shot's result has handed play back.
    bool shotReopened_ = false;
    engine::RoutineHandle pauseDelay_, holdRoutine_, losingBlocker_;
    engine::Event<ItemColor>::Id destroySubscription_ = 0;
    static engine::Ref<mainscript> inst_;
};
