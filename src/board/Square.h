#pragma once
// One cell of the board lattice (also a launcher slot): its place, its shift and its bubble.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class BoxCollider2D;
class GameObject;
} // namespace engine

class Ball;

/// What a cell object is for: a board cell or one of the three launcher slots.
enum class SquareRole { Cell, Catapult, Second, First };

class Square : public engine::Behaviour {
public:
    /// True while a launcher swap animation runs.
    static bool waitForAnim;

    float offset = 0;
    int row = 0;
    int col = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    std::string thisName;
    engine::Ref<engine::GameObject> boxFirst, boxSecond;
    engine::Ref<engine::GameObject> aim_boost_effect;
    bool enabledWheel = false;

    /// Read from thisName when the cell wakes, so the every-frame logic compares no names.
    SquareRole role() const { return role_; }

    void Awake() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    /// The bubble in the cell, or nullptr.
    Ball* Busy() const;
    /// Puts a bubble into the cell (nullptr empties it), linking the bubble to the cell.
    void setBusy(Ball* ball);
    /// Swaps the bubbles of this cell and the cell `box` when both hold one.
    void BounceFrom(engine::GameObject& box);
    /// Switches on the contact areas of the cells around this one.
    void EnableMeshesAround();
    /// Empties the cell and removes the bubble's behaviour.
    void destroy();
    /// Tags orange, red and yellow bubbles "Fixed".
    static void setColorTag(engine::GameObject& ball);
    /// Shows the aim-boost glow on the shooting slot while that boost is active.
    void CheckAimBoost();
    /// Launcher slots: pull the next bubble forward, refill when empty, let a bubble go.
    void Update() override;

private:
    bool IsLauncherSlot() const;
    void UpdateCatapult();
    void UpdateSecond();
    void UpdateFirst();
    /// A new launcher bubble in this slot, stored directly.
    void CreateLauncherBall(int sortingOrder);
    void ReleaseWhenGone();

    engine::Ref<Ball> busy_;
    SquareRole role_ = SquareRole::Cell;
};
