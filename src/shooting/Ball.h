#pragma once
// The behaviour on every bubble: its record, its kind and looks, and its set-up for the board
// or the launcher.

#include <optional>
#include <string>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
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
    /// Sends a launcher bubble off at a win; it pops 0.6 s later.
    void PushBallAFterWin();

    engine::SpriteRenderer* renderer() const;
    engine::BoxCollider2D* boxCollider() const;
    engine::CircleCollider2D* circleCollider() const;

private:
    engine::Routine WaitDestroy();

    std::optional<ItemKind> itemKind_;
    bool destroyed_ = false;
};
