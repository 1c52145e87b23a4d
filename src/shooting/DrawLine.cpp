#include "shooting/DrawLine.h"
#include "board/Layers.h"

#include <cmath>

#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/LinePoint.h"
#include "shooting/mainscript.h"

// Start, bend and end of the path last drawn. It is static and shared by the three lines, so each
// Draw leaves its path here for the next Predict.
std::array<engine::Vector3, 3> DrawLine::waypoints{};

namespace {

constexpr std::uint32_t kBallMask = Layers::Mask(Layers::Ball);
constexpr std::uint32_t kMeshMask = Layers::Mask(Layers::Mesh);
constexpr float kStraightLength = 10;
constexpr float kCastLength = 100;
constexpr float kBentRayLength = 1000;
constexpr float kBentDotSpacing = 0.5f;

engine::Vector3 At(engine::Vector2 p, float z) {
    return {p.x, p.y, z};
}

// The two named borders share the walls' layer but do not bend the path: the prediction passes
// through them.
bool IsWall(const engine::GameObject& object) {
    return object.layer() == Layers::Border && object.name() != "GameOverBorder" &&
           object.name() != "borderForRoundedLevels";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and frame

void DrawLine::Start() {
    engine::GameObject* catapult = world().Find("boxCatapult");
    waypoints[0] = catapult ? catapult->transform().position() : transform().position();
    // A path straight up gives the dots a place before the first touch; they are hidden again
    // right after.
    waypoints[1] = waypoints[0] + engine::Vector3{0, 30, 0};
    waypoints[2] = waypoints[1];
    for (int line = 0; line < kLines; ++line) {
        GeneratePoints(line);
        GeneratePositionsPoints(waypoints, line);
        HidePoints(line);
    }
}

void DrawLine::Update() {
    if (BoostVariables::AimBoost) boostEnabled = true;
    if (FingerDown()) draw = true;
    if (FingerUp()) draw = false;
    if (draw) {
        if (!mainscript::StopControl && GameEvent::Status() == GameState::Playing) {
            Draw(waypoints, 0);
            mainscript* controller = mainscript::Instance();
            Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
            if (loaded && loaded->PowerUp() == Powerups::TRIPLE) {
                Draw(waypoints, 1);
                Draw(waypoints, 2);
            }
        }
    } else if (!pointsHidden) {
        HideAllPoints();
    }
    // Runs from 0 to just under 1 five times a second and slides the dots along the path. fmod
    // keeps the overshoot: 0.95 + 0.08 becomes 0.03, not 0.
    animationValue = std::fmod(animationValue + world().time().deltaTime() * 5, 1.0f);
}

bool DrawLine::FingerDown() const {
    const engine::Input& input = world().input();
    if (world().application().IsMobile())
        return input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began;
    return input.GetMouseButtonDown(0);
}

bool DrawLine::FingerUp() const {
    const engine::Input& input = world().input();
    if (world().application().IsMobile())
        return input.touchCount() > 0 && (input.GetTouch(0).phase == engine::TouchPhase::Ended ||
                                          input.GetTouch(0).phase == engine::TouchPhase::Canceled);
    return input.GetMouseButtonUp(0);
}

// Without a main camera the screen point is returned unconverted.
engine::Vector2 DrawLine::FingerWorldPoint() const {
    const engine::Input& input = world().input();
    engine::Vector2 screen = input.mousePosition();
    if (world().application().IsMobile() && input.touchCount() > 0) screen = input.GetTouch(0).position;
    engine::Camera* camera = world().mainCamera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
}

// ---------------------------------------------------------------------------------------------
// The path

AimPath DrawLine::Predict(engine::Vector2 touchWorld, int line) const {
    // The path starts from the stored state, so whatever this call does not decide keeps its last
    // value. Nothing is stored here; Draw writes the result back.
    AimPath path;
    path.w0 = waypoints[0];
    path.w1 = waypoints[1];
    path.w2 = waypoints[2];
    path.addAngle = addAngle;
    mainscript* controller = mainscript::Instance();
    auto entry = static_cast<size_t>(line);
    if (controller) {
        path.ballOnLine = controller->BallOnLine[entry];
        path.touchTheBorder = controller->touchTheBorder[entry];
        path.collidingPoint = controller->collidingPoints[entry];
        path.reverseMesh = controller->reverseMesh[entry];
    }
    float lowest = controller ? controller->lowerLineAngle : -2.5f;
    if (touchWorld.y < lowest) return path;
    path.aimed = true;

    engine::Vector2 aim = touchWorld;
    if (line == 1) aim.x += kTripleSpread;
    if (line == 2) aim.x -= kTripleSpread;
    path.aimPoint = aim;
    engine::Vector2 s = path.w0.xy();
    engine::Vector2 d = (aim - s).Normalized();
    float z = path.w0.z;
    engine::Physics2D& physics = world().physics();

    // The path bends or ends at the first wall or bubble: nothing beyond it matters.
    auto ends = [](const engine::Collider2D& area) {
        return IsWall(area.gameObject()) || area.gameObject().layer() == Layers::Ball;
    };
    for (const engine::RaycastHit2D& hit : physics.LinecastUntil(s, s + d * kCastLength, ~kMeshMask, ends)) {
        engine::GameObject& object = hit.collider->gameObject();
        engine::Vector2 p = hit.point;
        // This hit has not replaced w1 yet, so the side is judged by the w1 carried in or set by
        // an earlier hit.
        path.addAngle = path.w1.x < 0 ? 10.0f : 180.0f;
        if (IsWall(object)) {
            if (object.name() == "TopBorder" && LevelData::GetTarget() != TargetType::Round)
                path.reverseMesh = GetReversSquare(path.w1.xy(), s);
            path.collidingPoint = p;
            if (line == 0) {
                path.ballOnLine.Reset();
                path.touchTheBorder = false;
            }
            engine::Vector2 bent = BentDirection(s, p, path.addAngle);
            path.w1 = At(p, z);
            path.w2 = At(p + bent, z);
            // The second ray starts at the wall and sees bubbles only, so further walls are
            // ignored. w2 stays 100 units from the wall unless a bubble shortens it.
            engine::RaycastHit2D beyond = physics.Raycast(p, bent.Normalized(), kBentRayLength, kBallMask);
            if (beyond) {
                path.ballOnLine = beyond.collider->GetComponent<Ball>();
                path.touchTheBorder = true;
                path.w2 = At(beyond.point, z);
            }
            break;
        }
        if (object.layer() == Layers::Ball) {
            if (line == 0) path.reverseMesh.Reset();
            path.ballOnLine = object.GetComponent<Ball>();
            path.touchTheBorder = false;
            // Equal w1 and w2 make the bent part zero long, so no bent dots are shown.
            path.w1 = path.w2 = At(p, z);
            path.endsOnBubble = true;
            break;
        }
        // An object that is neither wall nor bubble does not stop the path: this sets a
        // provisional straight line of 10 units, which a later hit in the loop replaces.
        path.ballOnLine.Reset();
        path.touchTheBorder = false;
        if (line == 0) path.reverseMesh.Reset();
        path.w1 = path.w2 = At(s + d * kStraightLength, z);
    }
    return path;
}

// Gives the direction after the wall at p, 100 units long, as a clockwise turn from straight up.
// With s = (0, 0) and p = (1, 1), s - p = (-1, -1) lies 135 degrees from (0, 1); a turn of 180
// makes that 315, which points up and to the left at 45 degrees.
engine::Vector2 DrawLine::BentDirection(engine::Vector2 s, engine::Vector2 p, float turn) const {
    engine::Vector2 reference = p.x <= 0 ? engine::Vector2{0, -1} : engine::Vector2{0, 1};
    float a = engine::Vector2::Angle(s - p, reference);
    // Turned clockwise: a negative counter-clockwise turn.
    return engine::Vector2{0, 100}.Rotated(-(a + turn));
}

Square* DrawLine::GetReversSquare(engine::Vector2 from, engine::Vector2 to) const {
    // The first free cell in the order of the hits wins, so swapping the two ends could give a
    // different cell.
    for (const engine::RaycastHit2D& hit : world().physics().LinecastAll(from, to, kMeshMask)) {
        Square* cell = hit.collider->GetComponent<Square>();
        if (cell && !cell->Busy()) return cell;
    }
    return nullptr;
}

void DrawLine::Draw(std::array<engine::Vector3, 3>& points, int line) {
    engine::Vector2 touch = FingerWorldPoint();
    mainscript* controller = mainscript::Instance();
    float lowest = controller ? controller->lowerLineAngle : -2.5f;
    // A touch below the limit hides the dots of all lines and returns before anything is stored,
    // so the last path stays in waypoints and in the controller.
    if (touch.y < lowest) {
        HideAllPoints();
        return;
    }
    if (mainscript::StopControl) return;
    if (line == 0) {
        startAnim = false;
        lastMousePos = {touch.x, touch.y, 0};
    }
    AimPath path = Predict(touch, line);
    points = {path.w0, path.w1, path.w2};
    addAngle = path.addAngle;
    if (controller) {
        auto entry = static_cast<size_t>(line);
        controller->BallOnLine[entry] = path.ballOnLine;
        controller->touchTheBorder[entry] = path.touchTheBorder;
        controller->collidingPoints[entry] = path.collidingPoint;
        controller->reverseMesh[entry] = path.reverseMesh;
    }
    if (!startAnim) GeneratePositionsPoints(points, line);
}

// ---------------------------------------------------------------------------------------------
// The dots

void DrawLine::GeneratePoints(int line) {
    auto entry = static_cast<size_t>(line);
    auto make = [&](std::vector<engine::Ref<LinePoint>>& into, int count) {
        into.clear();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* dot =
                world().Instantiate(pointer, transform().position(), transform().rotation(), &transform());
            LinePoint* point = dot ? dot->GetComponent<LinePoint>() : nullptr;
            // A pointer without a LinePoint is left out, so the vector can end up shorter than
            // count; the placing loops therefore check its size.
            if (!point) continue;
            if (point->light) point->light->SetActive(false);
            point->drawLine = this;
            into.emplace_back(point);
        }
    };
    make(pointers[entry], kStraightDots);
    make(pointers2[entry], kBentDots);
}

void DrawLine::PlaceDot(LinePoint& dot, engine::Vector3 position, LinePoint* previous) {
    dot.gameObject().SetActive(true);
    dot.transform().setPosition(position);
    if (engine::SpriteRenderer* picture = dot.Picture()) {
        picture->setEnabled(true);
        picture->color = col;
    }
    if (dot.light) dot.light->SetActive(BoostVariables::AimBoost);
    // GeneratePositionsPoints sets this flag before placing, so it stays set only if no dot is
    // placed.
    pointsHidden = false;
    // nextPoint starts as the dot's own position and is moved when the following dot is placed, so
    // the last dot of a part points to itself.
    dot.startPoint = dot.nextPoint = position.xy();
    if (previous) previous->nextPoint = position.xy();
}

void DrawLine::HideDot(LinePoint& dot) {
    if (dot.light) dot.light->SetActive(false);
    dot.gameObject().SetActive(false);
}

void DrawLine::GeneratePositionsPoints(const std::array<engine::Vector3, 3>& points, int line) {
    // The dots take their colour from one point of the picture of the bubble in the box, made
    // fully opaque. Without such a bubble col stays as it was.
    if (mainscript* controller = mainscript::Instance(); controller && controller->boxCatapult)
        if (auto* slot = controller->boxCatapult->GetComponent<Square>(); slot && slot->Busy())
            if (auto* picture = slot->Busy()->renderer(); picture && picture->sprite) {
                col = picture->sprite->GetPixelBilinear(0.6f, 0.6f);
                col.a = 1;
            }
    // A dot shown before and now stays on: only the dots past the new line's end are switched
    // off (switching a dot costs far more than moving it).
    pointsHidden = true;
    auto entry = static_cast<size_t>(line);
    mainscript* controller = mainscript::Instance();
    float k = controller ? controller->stepDenominator : 1.4f;

    engine::Vector3 straight = points[1] - points[0];
    float straightLength = straight.Magnitude();
    engine::Vector3 u = straight.Normalized();
    LinePoint* previous = nullptr;
    const std::vector<engine::Ref<LinePoint>>& straightDots = pointers[entry];
    size_t placed = 0;
    for (; placed < straightDots.size() && placed < static_cast<size_t>(kStraightDots); ++placed) {
        LinePoint* dot = straightDots[placed].Get();
        if (!dot) continue;
        // k is the number of dots per unit: with 1.4, dot 3 sits at 3 / 1.4 = 2.14, and an
        // animationValue of 0.5 moves it on by 0.36 to 2.5. Dots whose base distance reaches the
        // bend are stacked on it, not hidden.
        float along = static_cast<float>(placed) / k;
        engine::Vector3 at =
            along >= straightLength ? points[1] : points[0] + u * (along + animationValue / k);
        PlaceDot(*dot, at, previous);
        previous = dot;
    }
    HideDotsFrom(straightDots, placed);

    engine::Vector3 bent = points[2] - points[1];
    float bentLength = bent.Magnitude();
    engine::Vector3 v = bent.Normalized();
    previous = nullptr;
    const std::vector<engine::Ref<LinePoint>>& bentDots = pointers2[entry];
    auto count = static_cast<size_t>(std::min(GetAimPoints(), static_cast<int>(bentDots.size())));
    placed = 0;
    // With a bent length of 1.2, the bases 0, 0.5 and 1.0 pass and 1.5 ends the loop. The
    // animation offset is added after this test.
    for (; placed < count && static_cast<float>(placed) * kBentDotSpacing < bentLength; ++placed) {
        LinePoint* dot = bentDots[placed].Get();
        if (!dot) continue;
        float along = (static_cast<float>(placed) + animationValue) * kBentDotSpacing;
        PlaceDot(*dot, points[1] + v * along, previous);
        previous = dot;
    }
    HideDotsFrom(bentDots, placed);
}

void DrawLine::HideDotsFrom(const std::vector<engine::Ref<LinePoint>>& dots, size_t first) {
    for (size_t i = first; i < dots.size(); ++i)
        if (LinePoint* dot = dots[i].Get()) HideDot(*dot);
}

// Setting pointsHidden also keeps Update from hiding the dots again on every idle frame.
void DrawLine::HidePoints(int line) {
    auto entry = static_cast<size_t>(line);
    HideDotsFrom(pointers[entry], 0);
    HideDotsFrom(pointers2[entry], 0);
    pointsHidden = true;
}

void DrawLine::HideAllPoints() {
    for (int line = 0; line < kLines; ++line)
        HidePoints(line);
}

// Without the boost at most three bent dots show, about 1.5 units past the bend.
int DrawLine::GetAimPoints() const {
    return BoostVariables::AimBoost ? kBentDots : 3;
}

// Hidden dots get their light too; the next PlaceDot or HideDot sets it again.
void DrawLine::EnableBoostLight() {
    for (int line = 0; line < kLines; ++line)
        for (auto* dots : {&pointers[static_cast<size_t>(line)], &pointers2[static_cast<size_t>(line)]})
            for (const engine::Ref<LinePoint>& dot : *dots)
                if (dot && dot->light) dot->light->SetActive(true);
}
