/*
 * Settles a shot bubble on the board. While it flies, DetectSquare opens the cells around the
 * bubble ahead and remembers a free one on the way. After the stop, pullToMesh searches a growing
 * circle, one pass per fixed step, until SetMesh accepts a cell and clears findMesh, the shared
 * flag that ends the search; meshPos holds the best place so far. A settled bubble goes on to
 * AfterStopBall, while one that finds no cell ends in DiscardShot.
 */
#include <algorithm>
#include <fmt/format.h>

#include "board/Layers.h"
#include "board/LevelData.h"
#include "board/LockLevelRounded.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"
#include "shooting/Ball.h"
#include "shooting/bouncer.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

constexpr std::uint32_t kBallMask = Layers::Mask(Layers::Ball);
constexpr std::uint32_t kMeshMask = Layers::Mask(Layers::Mesh);
constexpr float kRayLength = 10000;
constexpr float kSideRayShift = 0.3f;
constexpr float kDetectPeriod = 0.1f;
constexpr float kFirstRadius = 0.1f;
constexpr float kSearchStep = 0.2f;
// Beyond this the circle covers the whole playing field: no cell will ever be found.
constexpr float kMaxSearchRadius = 14.0f;
constexpr float kNearRadius = 0.5f;
// Degrees a round board turns for a shot that hits it along its rim.
constexpr float kTurnPerHit = 20.0f;
// Past this the cells opened around the impact had no room: the shot slipped between bubbles.
constexpr float kSearchBeforeOpeningMore = 1.0f;
constexpr float kOpenedAroundTheStop = 1.2f;
// A cell this close to a resting bubble is one a bubble can hang in.
constexpr float kNextToABubble = 0.75f;
constexpr size_t kMaxNearBalls = 8;

// Measures to the position of the collider's object, not to its edge or to a ray's hit point.
float DistanceToObject(engine::Vector2 from, const engine::Collider2D& area) {
    return engine::Vector2::Distance(from, area.transform().position().xy());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// During the flight: open the cells ahead

engine::Routine Ball::DetectSquare(engine::Vector2 dir) {
    engine::Physics2D& physics = world().physics();
    while (target != engine::Vector3{}) {
        // The velocity is read anew on each look because a bounce changes it; dir keeps its last
        // value while the body is missing or at rest.
        if (engine::Rigidbody2D* body = rb.Get(); body && body->velocity() != engine::Vector2{})
            dir = body->velocity();
        engine::Vector2 centre = transform().position().xy();
        const std::array<engine::Vector2, 3> origins = {centre, centre + engine::Vector2{kSideRayShift, 0},
                                                        centre - engine::Vector2{kSideRayShift, 0}};
        std::vector<engine::RaycastHit2D> hits;
        for (engine::Vector2 origin : origins)
            for (const engine::RaycastHit2D& hit : physics.RaycastAll(origin, dir, kRayLength, kBallMask))
                hits.push_back(hit);
        // Joining the hits of three rays loses their order by distance and can list a bubble more
        // than once; sorting puts the nearest object first.
        std::sort(hits.begin(), hits.end(),
                  [centre](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) {
                      return DistanceToObject(centre, *a.collider) < DistanceToObject(centre, *b.collider);
                  });
        auto ahead = std::find_if(hits.begin(), hits.end(), [](const engine::RaycastHit2D& hit) {
            return hit.collider->gameObject().layer() == Layers::Ball;
        });
        Ball* aheadBall = ahead != hits.end() ? ahead->collider->GetComponent<Ball>() : nullptr;
        if (aheadBall && aheadBall->square) {
            // The cells must be open before the mesh rays below are cast, or those rays would not
            // find them.
            aheadBall->square->EnableMeshesAround();
            for (engine::Vector2 origin : origins) {
                for (const engine::RaycastHit2D& hit :
                     physics.RaycastAll(origin, dir, kRayLength, kMeshMask)) {
                    Square* cell = hit.collider->GetComponent<Square>();
                    if (cell && !cell->Busy()) {
                        targetSquare = cell;
                        break;
                    }
                }
                if (targetSquare) break;
            }
        }
        co_await engine::WaitForSeconds{kDetectPeriod};
    }
}

// ---------------------------------------------------------------------------------------------
// After the stop: take the best free cell

engine::Routine Ball::pullToMesh(engine::Ref<engine::GameObject>, std::function<void()> callback) {
    engine::Ref<Square> busySquare;
    float searchRadius = kSearchStep;
    if (Meshes) transform().SetParent(&Meshes->transform());
    // Without its body the bubble is no longer moved by physics; a fixed step then passes before
    // the resting position is read into dropTarget.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) world().Destroy(*body);
    rb.Reset();
    co_await engine::WaitForFixedUpdate{};
    dropTarget = transform().position();

    bool openedMore = false;
    while (findMesh) {
        // The radius grows by 0.2 a pass, so the first five passes, up to 1.0, use only cells that
        // are already open. More are opened before the sixth, at about 1.2, and openedMore keeps
        // that to once per search.
        if (searchRadius > kSearchBeforeOpeningMore && !openedMore) {
            OpenCellsNextToBubblesNearby();
            openedMore = true;
        }
        if (searchRadius > kMaxSearchRadius) {
            // A discarded shot leaves here: AfterStopBall, the half-second wait and the callback
            // are all skipped.
            DiscardShot("No free cell");
            co_return;
        }
        busySquare = SearchPass(busySquare.Get(), searchRadius);
        if (Square* cell = busySquare.Get()) {
            cell->setBusy(this);
            if (auto* mover = GetComponent<bouncer>()) mover->offset = cell->offset;
        }
        if (findMesh) searchRadius += kSearchStep;
        co_await engine::WaitForFixedUpdate{};
    }

    mainscript* controller = mainscript::Instance();
    if (controller) controller->connectNearBallsGlobal();
    if (busySquare && controller) {
        controller->animTable.clear();
        PlayHitAnim(transform().position(), controller->animTable);
    }
    AfterStopBall();
    co_await engine::WaitForSeconds{0.5f};
    if (creatorBall* builder = creatorBall::Instance()) builder->OffGridColliders();
    if (callback) callback();
}

// Tries the cells within 0.1 of the centre, then widens to searchRadius if findMesh is still set.
// Returns the cell to occupy, or the one passed in when nothing replaced it. SetMesh chooses by
// height, so the sorting by distance matters only between equally high cells.
Square* Ball::SearchPass(Square* busySquare, float searchRadius) {
    engine::Physics2D& physics = world().physics();
    engine::Vector2 centre = transform().position().xy();
    std::vector<engine::Collider2D*> nearest = physics.OverlapCircleAll(centre, kFirstRadius, kMeshMask);
    std::stable_sort(nearest.begin(), nearest.end(), [centre](engine::Collider2D* a, engine::Collider2D* b) {
        return DistanceToObject(centre, *a) < DistanceToObject(centre, *b);
    });
    for (engine::Collider2D* area : nearest)
        busySquare = SetMesh(*area, busySquare);
    // A free cell close by has cleared findMesh. The wide circle must not run then, or a higher
    // cell farther away would win.
    if (!findMesh) return busySquare;
    for (engine::Collider2D* area : physics.OverlapCircleAll(centre, searchRadius, kMeshMask))
        busySquare = SetMesh(*area, busySquare);
    return busySquare;
}

// A shot that slipped between two bubbles to the one it aimed at stops among others, whose free
// cells are still closed (also those below the level's last row): they open now.
void Ball::OpenCellsNextToBubblesNearby() {
    creatorBall* builder = creatorBall::Instance();
    if (!builder) return;
    engine::Vector2 stop = transform().position().xy();
    std::vector<engine::Vector2> bubbles;
    for (engine::Collider2D* area : world().physics().OverlapCircleAll(stop, kOpenedAroundTheStop, kBallMask))
        if (&area->gameObject() != &gameObject()) bubbles.push_back(area->transform().position().xy());
    for (const auto& cell : builder->squares) {
        if (!cell || !cell->boxCollider || cell->Busy()) continue;
        engine::Vector2 at = cell->transform().position().xy();
        // A cell must be near both the stop and a bubble: one 1.1 from the stop and 0.7 from a
        // bubble opens, while one 1.1 from the stop with its nearest bubble 0.8 away is left as it
        // is.
        if (engine::Vector2::Distance(at, stop) > kOpenedAroundTheStop) continue;
        bool hangs = std::any_of(bubbles.begin(), bubbles.end(), [at](engine::Vector2 b) {
            return engine::Vector2::Distance(at, b) <= kNextToABubble;
        });
        if (hangs) cell->boxCollider->setEnabled(true);
    }
}

// Gives the shot up without placing it. The coroutine is started on the controller rather than on
// this bubble, which is destroyed at the end and could not carry it on.
void Ball::DiscardShot(const std::string& why) {
    engine::Log::Warning(fmt::format("{} near ({:.2f}, {:.2f}); the shot bubble is discarded", why,
                                     transform().position().x, transform().position().y));
    findMesh = false;
    newBall = false;
    gameObject().setTag("Destroy");
    if (mainscript* controller = mainscript::Instance()) {
        controller->BallOnLine[static_cast<size_t>(num)].Reset();
        // The falling check hands play back, as after any shot.
        controller->StartCoroutine(controller->SeekAndDestroyAloneBall(shotNumber));
    }
    world().Destroy(gameObject());
}

// Offers one area as the resting place and returns the cell now chosen. A busy cell or an object
// without a Square leaves the choice unchanged. With meshPos starting lower, free cells at heights
// 2.0, 2.4 and 1.9 offered in that order give the one at 2.4.
Square* Ball::SetMesh(engine::Collider2D& obj, Square* busyMesh) {
    Square* cell = obj.GetComponent<Square>();
    if (!cell) {
        if (mainscript* controller = mainscript::Instance()) controller->DestroySingle(gameObject());
        return busyMesh;
    }
    if (cell->Busy()) return busyMesh;
    // Any free cell ends the search, even one that then loses to the higher place held in meshPos.
    findMesh = false;
    stopedBall = true;
    // Of the free cells of a pass the highest wins; of two equally high ones the later.
    engine::Vector3 place = cell->transform().position();
    if (meshPos.y > place.y) return busyMesh;
    meshPos = place;
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Neighbours and the hand-over to matching

void Ball::connectNearBalls() {
    // The list is rebuilt from nothing on each call, and countNEarBalls is set from its size at
    // the end so that the two agree.
    nearBalls.clear();
    for (engine::Collider2D* area :
         world().physics().OverlapCircleAll(transform().position().xy(), kNearRadius, kBallMask)) {
        if (nearBalls.size() >= kMaxNearBalls) break;
        if (&area->gameObject() == &gameObject()) continue;
        Ball* near = area->GetComponent<Ball>();
        // A bubble has two areas; it is one neighbour.
        bool listed = std::any_of(nearBalls.begin(), nearBalls.end(),
                                  [near](const engine::Ref<Ball>& b) { return b.Get() == near; });
        if (!near || listed) continue;
        nearBalls.emplace_back(near);
    }
    countNEarBalls = static_cast<int>(nearBalls.size());
}

// Turns the board by the cross product of the unit arm, from centre to bubble, and the flight
// direction. An arm of (0, -1) with a flight of (0.6, 0.8) gives 20 × 0.6 = 12 degrees; a flight
// of (0, 1) gives 0.
void Ball::TurnRoundBoard() {
    if (LevelData::GetTarget() != TargetType::Round) return;
    engine::GameObject* meshes = world().Find("-Meshes");
    auto* lock = meshes ? meshes->GetComponent<LockLevelRounded>() : nullptr;
    std::vector<engine::GameObject*> centres = world().FindGameObjectsWithTag("centerball");
    if (!lock || centres.empty()) return;
    engine::Vector2 arm = transform().position().xy() - centres.front()->transform().position().xy();
    if (arm == engine::Vector2{}) return;
    engine::Vector2 r = arm.Normalized();
    // A hit aimed at the centre turns nothing, one along the rim turns the most.
    lock->Turn(kTurnPerHit * (r.x * flightAtStop.y - r.y * flightAtStop.x));
}

void Ball::AfterStopBall() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->hit);
    TurnRoundBoard();
    DestroyMatchColors();
    // The callback holds a Ref instead of a bare this, because the bubble may be gone by the time
    // it runs.
    engine::Ref<Ball> self(this);
    ExecutPowerupsAround([self] {
        if (self) self->DestroyMatchColors();
    });
    if (itemKind_ && itemKind_->itemType == ItemTypes::Simple) CheckNearBreakable();
    if (mainscript* controller = mainscript::Instance())
        controller->BallOnLine[static_cast<size_t>(num)].Reset();
    newBall = false;
}

// The offsets are subtracted: from row 5, column 3, GetSquare(1, -1) asks for row 4, column 4.
// Returns nullptr while the bubble has no cell.
Square* Ball::GetSquare(int corRow, int corCol) const {
    creatorBall* builder = creatorBall::Instance();
    if (!builder || !square) return nullptr;
    return builder->GetSquare(square->row - corRow, square->col - corCol);
}
