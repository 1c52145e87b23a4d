#pragma once
// The behaviour on every bubble: its record, its kind and looks, and its set-up for the board
// or the launcher.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "rules/BoostType.h"

namespace engine {
class Animation;
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
struct Collision2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

class Square;

class Ball : public engine::Behaviour {
public:
    static constexpr float FIRE_BLOCK_TIME = 0.9f;
    static constexpr float TRIPLE_BLOCK_TIME = 1.0f;
    static constexpr float WATER_BLOCK_TIME = 1.0f;
    static constexpr float GROW_BLOCK_TIME = 2.7f;

    /// Raised for every bubble launched.
    static engine::Event<> OnThrew;
    /// Raised when a bubble is destroyed, with its colour.
    static engine::Event<ItemColor> OnDestroy;
    /// Raised for every bubble that pays points, with the points paid.
    static engine::Event<const Ball&, int> OnScored;

    bool isTarget = false;
    engine::Vector2 dir{250, 250};
    engine::Vector3 target{};
    engine::Vector2 worldPos{};
    bool setTarget = false;
    bool launched = false;
    float startTime = 0;
    engine::Vector3 startPos{}, dropTarget{};
    bool newBall = false;
    bool touchBegin = false;
    engine::Ref<Ball> targetBall;
    bool touchTheBorder = false;
    int num = 0;
    /// The shot the bubble was launched with (mainscript::shotsFired then); 0 for the board's own.
    int shotNumber = 0;
    bool NotSorting = false;
    bool findMesh = false;
    bool stopedBall = false;
    engine::Vector3 meshPos{-1000, -1000, -10};
    engine::Ref<Square> square;
    engine::Ref<Square> targetSquare;
    engine::Ref<engine::GameObject> Meshes;
    float bottomBorder = 0, leftBorder = 0, rightBorder = 0;
    bool isPaused = false;
    engine::Ref<engine::Rigidbody2D> rb;
    bool falling = false;
    bool destroyStarted = false;
    std::vector<engine::Ref<engine::GameObject>> prefabList;
    Powerups powerUp = Powerups::NONE;
    int score = 10;
    int scoreCombo = 1;
    /// Position of the shot and the move index: 0 main bubble, 1 and 2 the triple's side bubbles.
    float mTouchOffsetX = 0, mTouchOffsetY = 0;
    float xOffset = 0, yOffset = 0;
    /// Neighbours found by the last refresh (at most 8) and their count.
    std::vector<engine::Ref<Ball>> nearBalls;
    int countNEarBalls = 0;
    /// A fire ball burns through bubbles instead of sticking (set by its template).
    bool fireBall = false;
    int fireBallLimit = 10;
    std::vector<engine::Ref<Ball>> fireballArray;
    bool disableBasicExplosion = false;
    bool animStarted = false;
    /// Rainbow boost: matches any colour.
    bool colorBoost = false;
    /// Boost looks; the first is the rainbow bubble's picture.
    std::vector<std::shared_ptr<const engine::Sprite>> boosts;
    /// The power-up has run.
    bool executed = false;
    /// Counted among the bubbles around the centre of a Round level.
    bool aroundCentre = false;
    /// The direction the bubble flew in when its flight ended (unit length).
    engine::Vector2 flightAtStop{};

    void Awake() override;

    /// The catalogue entry the bubble shows; empty before one was set.
    const std::optional<ItemKind>& itemKind() const { return itemKind_; }
    /// Re-skins the bubble as `kind`; nullptr does nothing.
    void setItemKind(const ItemKind* kind);
    bool Destroyed() const { return destroyed_; }
    /// Hides (true) or shows (false) the bubble and its contact area.
    void setDestroyed(bool value);
    Powerups PowerUp() const { return powerUp; }
    /// Gives the bubble a power-up and the catalogue look that carries it.
    void SetPower(Powerups power);

    /// Prepares the bubble for the launcher (newball) or for a board cell.
    void SetupBall(bool newball, int row, const ItemKind& kind);
    /// Attaches the kind's extra visual once.
    void AddPrefab();
    /// True when an extra visual of that name is attached and alive.
    bool IsPrefabExist(const std::string& prefabName) const;
    /// Puts the extra visuals in front of the bubble.
    void SetOrderPrefabs();
    /// Removes the extra visuals.
    void DestroyPrefabs();
    /// Spawns the current kind's destroy effect; nullptr when it has none.
    engine::GameObject* SetOnDestroyEffectPrefab();
    /// Widens the box area of a bubble at the board's edge towards the wall.
    void SetupCollider();
    /// Makes the bubble fall off the board.
    void StartFall();
    /// The end of a fall, in a pot or off the field: scored, its power spent.
    void EndFall();
    /// On a Round level: a bubble taking a cell joins the bubbles around the centre...
    void JoinRound();
    /// ...and one that leaves the board (popped, fallen, gone) leaves them.
    void LeaveRound();
    /// Sends a launcher bubble off at a win; it pops 0.6 s later.
    void PushBallAFterWin();
    /// A bought boost on this bubble: ColorBallBoost makes it a rainbow bubble (BallBoost.cpp).
    void SetBoost(BoostType type);

    // --- flight and contacts (BallFlight.cpp) ----------------------------------------------
    /// Release check, then the out-of-field checks.
    void Update() override;
    /// Snap move, speed band, wall bounce, fire-ball limit.
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Launches the bubble towards worldPos (or straight at the predicted bubble).
    void StartBall(engine::Vector3 worldPos, Ball* targetBall_, bool touchTheBorder, bool loseMove);
    /// Ends the flight; with pulltoMesh the bubble then looks for its cell.
    void StopBall(bool pulltoMesh, engine::GameObject* otherBall);
    /// Bottom and side-wall handling of one physics step.
    void triggerEnter();
    /// The wall bounce (re-aimed at the predicted bubble when the aim said so).
    void SwitchVelocity();
    /// Pop effect at the bubble.
    void ExplEffect();
    /// Removes a board bubble that touches layer 14 or 17.
    void CheckBallCrossedBorder();

    // --- snapping to the grid (BallSnap.cpp) ------------------------------------------------
    /// Opens the cells ahead of the flight, every 0.1 s until it ends.
    engine::Routine DetectSquare(engine::Vector2 dir);
    /// Places the stopped bubble in the best free cell near it, then hands over to matching.
    engine::Routine pullToMesh(engine::Ref<engine::GameObject> otherBall, std::function<void()> callback);
    /// Tries one candidate cell area; returns the cell chosen so far.
    Square* SetMesh(engine::Collider2D& obj, Square* busyMesh);
    /// Refreshes nearBalls.
    void connectNearBalls();
    /// Sound, matching, power-ups around and breakable cracks after the bubble settled.
    void AfterStopBall();
    /// A shot settling on a round board turns it: by how far off the centre it hit, and which way.
    void TurnRoundBoard();
    /// The cell at an offset (rows up, columns left) from this bubble's cell, clamped to the board.
    Square* GetSquare(int corRow, int corCol) const;

    // --- matching, popping and falling (BallMatch.cpp) -----------------------------------------
    void DestroyMatchColors();
    void checkNearestColor(std::function<void()> callback);
    std::vector<engine::GameObject*> FindBallsByColor(ItemColor color) const;
    bool ColorComparision(const Ball& ball, ItemColor color) const;
    void checkNextNearestColor(std::vector<engine::Ref<Ball>>& b, int counter);
    static bool findInArray(const std::vector<engine::Ref<Ball>>& b, const Ball* destObj);
    static std::vector<engine::Ref<Ball>>& addFrom(const std::vector<engine::Ref<Ball>>& b,
                                                   std::vector<engine::Ref<Ball>>& b2);
    /// Destroys the bubble (see the rules for breakable, unbreakable and freed cubs).
    void destroy(bool destroyAnyway = false, const std::vector<Powerups>* disablePower = nullptr,
                 std::function<void()> callback = nullptr);
    void CheckNearBreakable();
    void OpenBreakableBall();
    void PrepareOpenBreakableBall() { OpenBreakableBall(); }
    /// Whether this bubble hangs from the top; `b` collects the visited cluster.
    bool checkNearestBall(std::vector<engine::Ref<Ball>>& b);

    // --- goals and score (BallGoal.cpp) ------------------------------------------------------
    /// The freed cub's flight to the goal icon.
    engine::Routine FlyToTarget();
    /// Adds `value` to the score and shows the floating label at `pos`.
    void PopupScore(int value, engine::Vector3 pos);
    engine::Color GetScoreColor() const;

    // --- power-ups (BallPower.cpp) ------------------------------------------------------------
    /// Fires this bubble's power-up; callback runs when its effect is over (at once without one).
    void ExecutePowerup(std::function<void()> callback);
    /// After a shot settled: its own power-up, then those of the power-up bubbles it touches.
    void ExecutPowerupsAround(std::function<void()> callback);
    void ExplFireballEffect();
    void PlayPowerUpSound();
    /// The look of a bubble given TRIPLE.
    std::shared_ptr<const engine::Sprite> sprForTriple;
    /// Templates of one leaf of the grow column and one splash of the water row.
    std::string LeafEffect = "Particles/Leaf";
    std::string waterEffect = "Particles/Splash";
    /// The cell whose row a water bubble washes.
    Square* WaterTargetSquare() const;

    // --- looks (Ball.cpp) -----------------------------------------------------------------------
    /// Hides the picture and every picture below it.
    void HideBallAndPrefabs();
    engine::Routine Cub_idle();
    void PlayHitAnim(engine::Vector3 newBallPos, std::map<const engine::GameObject*, bool>& animTable);
    void PlayHitAnimCorStart(engine::Vector3 newBallPos, float force,
                             std::map<const engine::GameObject*, bool>& animTable);
    engine::Routine PlayHitAnimCor(engine::Vector3 newBallPos, float force);
    void FindLight(engine::GameObject* activatedByBall);
    /// The caged animal's idle clip player; found below the bubble when not set.
    engine::Ref<engine::Animation> anim;

    engine::SpriteRenderer* renderer() const;
    engine::BoxCollider2D* boxCollider() const;
    engine::CircleCollider2D* circleCollider() const;

private:
    // Re-kinding to a random colour writes the kind without the property's side effects.
    friend class ColorManager;
    engine::Routine WaitDestroy();

    std::optional<ItemKind> itemKind_;
    bool destroyed_ = false;

    // flight and contacts (BallFlight.cpp)
    void TryRelease(engine::Vector2 screenPoint);
    void CheckOutOfField();
    void LaunchTripleSides();
    void SnapToCell();
    void KeepSpeedBand();
    void OnContact(engine::Collider2D& other);
    void BurnThrough(engine::GameObject& other);

    // snapping (BallSnap.cpp)
    /// One search pass; returns the cell chosen so far.
    Square* SearchPass(Square* busySquare, float searchRadius);
    /// Opens the free cells next to the bubbles around where the shot stopped.
    void OpenCellsNextToBubblesNearby();
    /// Resolves a shot that cannot settle: the bubble goes and the falling check hands play back.
    void DiscardShot(const std::string& why);
};
