#include "app/AutoplaySight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/Layers.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/mainscript.h"

namespace {

// Far above float rounding at the board's coordinates, far below a bubble's size.
constexpr float kClearance = 0.01f;

// By copy rather than std::bit_cast, which the web build's library lacks.
std::uint32_t BitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float FloatOf(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::uint64_t BitsOf(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// The aim lines' first cast stops at walls and board bubbles and passes through the rest; the
// cast beyond a wall sees only board bubbles, the look for a free cell only cells.
bool OnlyPassedThrough(int layer) {
    return layer != Layers::Border && layer != Layers::Ball && layer != Layers::Mesh;
}

} // namespace

AutoplaySight AutoplaySight::Take(engine::World& world, size_t cells) {
    AutoplaySight sight;
    std::vector<Bits>& a = sight.aims_;
    std::vector<Bits>& g = sight.guide_;
    mainscript* controller = mainscript::Instance();
    if (controller) {
        if (Ball* loaded = controller->lauchingBall.Get()) {
            engine::Vector3 p = loaded->transform().position();
            a.insert(a.end(), {BitsOf(p.x), BitsOf(p.y)});
        }
        a.push_back(BitsOf(controller->lowerLineAngle));
        g.insert(g.end(), {BitsOf(controller->BallOnLine[0].Get()),
                           BitsOf(controller->touchTheBorder[0] ? 1.0f : 0.0f),
                           BitsOf(controller->collidingPoints[0].x), BitsOf(controller->collidingPoints[0].y),
                           BitsOf(controller->reverseMesh[0].Get())});
    }
    const DrawLine* guide = world.FindObjectOfType<DrawLine>();
    a.push_back(BitsOf(guide));
    if (guide) {
        g.push_back(BitsOf(guide->addAngle));
        for (const engine::Vector3& w : DrawLine::waypoints)
            g.insert(g.end(), {BitsOf(w.x), BitsOf(w.y), BitsOf(w.z)});
    }
    sight.from_ = DrawLine::waypoints[0].xy();
    engine::Camera* camera = world.mainCamera();
    a.insert(a.end(),
             {BitsOf(sight.from_.x), BitsOf(sight.from_.y), BitsOf(camera),
              BitsOf(camera ? camera->HalfWidth() : 0.0f), static_cast<Bits>(LevelData::GetTarget())});

    const std::vector<engine::Component*>& circles = world.LiveList<engine::CircleCollider2D>();
    const std::vector<engine::Component*>& boxes = world.LiveList<engine::BoxCollider2D>();
    sight.areas_.reserve(circles.size() + boxes.size());
    for (engine::Component* c : circles) {
        auto& circle = static_cast<engine::CircleCollider2D&>(*c);
        sight.Add(circle, 2 * circle.radius(), 2 * circle.radius());
    }
    for (engine::Component* c : boxes) {
        auto& box = static_cast<engine::BoxCollider2D&>(*c);
        sight.Add(box, box.size().x, box.size().y);
    }
    // Bubbles came in creation order: a swap of two must not tell them apart.
    std::sort(sight.bubbles_.begin(), sight.bubbles_.end());
    std::sort(sight.areas_.begin(), sight.areas_.end());
    std::sort(sight.passing_.begin(), sight.passing_.end());

    // Where a cell is, whether its area is live or not: the bot reads it for a landing.
    // The bot reads where the cells around a landing are, whether their areas are live or not.
    if (creatorBall* board = creatorBall::Instance()) {
        size_t count = std::min(cells, board->squares.size());
        sight.cells_.reserve(3 * count + 2);
        sight.cells_.push_back(static_cast<Bits>(board->maxRows));
        sight.cells_.push_back(static_cast<Bits>(board->maxCols));
        for (size_t i = 0; i < count; ++i) {
            const Square* sq = board->squares[i].Get();
            sight.cells_.push_back(BitsOf(sq));
            if (!sq) continue;
            engine::Vector3 p = sq->transform().position();
            sight.cells_.push_back(BitsOf(p.x));
            sight.cells_.push_back(BitsOf(p.y));
        }
    }
    return sight;
}

void AutoplaySight::Add(const engine::Collider2D& collider, float width, float height) {
    const engine::GameObject& object = collider.gameObject();
    const engine::Transform& t = collider.transform();
    Area area;
    area.layer = object.layer();
    area.trigger = collider.isTrigger();
    area.order = collider.order();
    const Ball* ball = object.GetComponent<Ball>();
    if (ball) {
        area.who = reinterpret_cast<std::uintptr_t>(ball->square.Get());
    } else {
        area.who = reinterpret_cast<std::uintptr_t>(&object);
        if (area.layer == Layers::Mesh)
            if (const Square* cell = object.GetComponent<Square>()) area.taken = cell->Busy() != nullptr;
        if (area.layer == Layers::Border) walls_.push_back(object.name());
    }
    engine::Vector3 p = t.position();
    engine::Vector3 s = t.lossyScale();
    engine::Vector2 o = collider.offset();
    area.shape = {BitsOf(p.x), BitsOf(p.y), BitsOf(t.rotation()), BitsOf(s.x),    BitsOf(s.y),
                  BitsOf(o.x), BitsOf(o.y), BitsOf(width),        BitsOf(height), BitsOf(p.z)};
    (OnlyPassedThrough(area.layer) ? passing_ : ball ? bubbles_ : areas_).push_back(area);
}

AutoplaySight::Disc AutoplaySight::Around(const Area& area) const {
    auto f = [&](size_t i) { return FloatOf(area.shape[i]); };
    // How far from its object's place the area reaches, at most and at least all round.
    float most = std::max(std::fabs(f(3)), std::fabs(f(4)));
    float least = std::min(std::fabs(f(3)), std::fabs(f(4)));
    float offset = most * std::hypot(f(5), f(6));
    return {engine::Vector2{f(0), f(1)} - from_, offset + most * 0.5f * std::hypot(f(7), f(8)),
            least * 0.5f * std::min(std::fabs(f(7)), std::fabs(f(8))) - offset};
}

bool AutoplaySight::InTheWay(const Disc& disc, engine::Vector2 d, std::optional<float> length) {
    engine::Vector2 v = disc.centre;
    if (v.Magnitude() + kClearance < disc.inner) return false;
    float along = v.x * d.x + v.y * d.y;
    float apart = along <= 0                   ? v.Magnitude()
                  : length && along >= *length ? engine::Vector2::Distance(v, d * *length)
                                               : std::fabs(v.x * d.y - v.y * d.x);
    return !(apart > disc.reach + kClearance);
}

std::vector<AutoplaySight::Reuse>
AutoplaySight::Reusable(const AutoplaySight& earlier, bool sameBoard,
                        const std::vector<engine::Vector2>& touches,
                        const std::vector<std::optional<engine::Vector2>>& ends) const {
    std::vector<Reuse> reuse(touches.size(), Reuse::Nothing);
    if (aims_ != earlier.aims_ || walls_ != earlier.walls_) return reuse;
    // What came or went, or moved (both places), among the areas a line stops at and those it
    // passes through.
    std::vector<Disc> stopping, passing;
    auto changes = [this](const std::vector<Area>& now, const std::vector<Area>& then,
                          std::vector<Disc>& into) {
        std::vector<Area> changed;
        std::set_symmetric_difference(now.begin(), now.end(), then.begin(), then.end(),
                                      std::back_inserter(changed));
        for (const Area& a : changed)
            into.push_back(Around(a));
    };
    changes(bubbles_, earlier.bubbles_, stopping);
    changes(areas_, earlier.areas_, stopping);
    changes(passing_, earlier.passing_, passing);
    bool landingsStand =
        sameBoard && stopping.empty() && guide_ == earlier.guide_ && cells_ == earlier.cells_;
    auto clear = [](const std::vector<Disc>& discs, engine::Vector2 d, std::optional<float> length) {
        return std::none_of(discs.begin(), discs.end(),
                            [&](const Disc& c) { return InTheWay(c, d, length); });
    };
    for (size_t i = 0; i < touches.size(); ++i) {
        engine::Vector2 d = (touches[i] - from_).Normalized();
        if (landingsStand && clear(passing, d, std::nullopt)) reuse[i] = Reuse::Landing;
        // What a line passes through before the bubble it ends on does not shape it.
        else if (ends[i] && clear(stopping, d, engine::Vector2::Distance(*ends[i], from_)))
            reuse[i] = Reuse::Line;
    }
    return reuse;
}
