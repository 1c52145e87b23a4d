#pragma once
// The aiming guide: while a finger is down, a dotted line from the launcher towards the finger,
// bent once at a wall, and the predictions the shot uses (the bubble it will hit, the wall
// point, the free cell at the top border), one entry per aim line in the controller.

#include <array>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

class Ball;
class LinePoint;
class Square;

/// Everything one aim line works out for a touch point: its three points and the entries it
/// leaves in the controller for that line.
struct AimPath {
    /// False when the touch is below the lowest aim height: no line at all.
    bool aimed = false;
    /// The point this line aims at (the touch, moved sideways for the triple's side lines).
    engine::Vector2 aimPoint{};
    /// W0 the launcher, W1 the end of the straight part, W2 the end of the bent part.
    engine::Vector3 w0{}, w1{}, w2{};
    float addAngle = 0;
    engine::Ref<Ball> ballOnLine;
    bool touchTheBorder = false;
    engine::Vector2 collidingPoint{};
    engine::Ref<Square> reverseMesh;
    /// The line ended on a bubble before any wall (at W1): nothing but that bubble shaped it.
    bool endsOnBubble = false;
};

class DrawLine : public engine::Behaviour {
public:
    static constexpr int kLines = 3;
    static constexpr int kStraightDots = 15;
    static constexpr int kBentDots = 25;
    /// Side lines of the triple shot aim this far right (line 1) and left (line 2).
    static constexpr float kTripleSpread = 1.5f;

    /// The aim line W0, W1, W2, shared by all three lines.
    static std::array<engine::Vector3, 3> waypoints;

    bool draw = false;
    engine::Color col{};
    float addAngle = 185;
    /// Template name of the dot.
    std::string pointer = "Prefabs/LinePoint";
    std::array<std::vector<engine::Ref<LinePoint>>, kLines> pointers;
    std::array<std::vector<engine::Ref<LinePoint>>, kLines> pointers2;
    engine::Vector3 lastMousePos{};
    bool startAnim = false;
    float animationValue = 0;
    bool pointsHidden = false;
    bool boostEnabled = false;

    void Start() override;
    void Update() override;

    /// What line `line` yields for a touch at `touchWorld`, without changing anything.
    AimPath Predict(engine::Vector2 touchWorld, int line) const;
    /// Computes one aim line for the finger, stores its predictions and places its dots.
    void Draw(std::array<engine::Vector3, 3>& points, int line);
    /// Creates the dots of one line.
    void GeneratePoints(int line);
    /// Places and colours the dots of one line along `points`, and hides the rest of its dots.
    void GeneratePositionsPoints(const std::array<engine::Vector3, 3>& points, int line);
    /// Hides the dots of one line and their glows.
    void HidePoints(int line);
    void HideAllPoints();
    /// Dots on the bent part: 25 with the aim boost, else 3.
    int GetAimPoints() const;
    /// Shows the glow of every dot.
    void EnableBoostLight();
    /// The first free cell met from `from` to `to`, or nullptr.
    Square* GetReversSquare(engine::Vector2 from, engine::Vector2 to) const;

private:
    /// The finger (first touch on phones, the mouse elsewhere): down, up, screen position.
    bool FingerDown() const;
    bool FingerUp() const;
    engine::Vector2 FingerWorldPoint() const;
    /// Bends the line at wall point p, coming from s.
    engine::Vector2 BentDirection(engine::Vector2 s, engine::Vector2 p, float turn) const;
    void PlaceDot(LinePoint& dot, engine::Vector3 position, LinePoint* previous);
    static void HideDot(LinePoint& dot);
    /// Hides dots[first] and the dots after it.
    static void HideDotsFrom(const std::vector<engine::Ref<LinePoint>>& dots, size_t first);
};
