/*
 * Plays out the area and line effects: a fiery blast around a bubble, leaves growing along a
 * column, and a row cleared either plainly or by a water wash. The effects run as coroutines that
 * first collect their cells or bubbles, then show effect objects over them, and destroy the
 * bubbles afterwards. Because bubbles and cells can vanish during a wait, they are held as Refs
 * and tested again before use. Callers learn of the end through the callback, which also runs when
 * an effect cannot start.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "board/Layers.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "rules/BeginLeafAnimation.h"
#include "shooting/Ball.h"
#include "shooting/RunCallback.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

namespace {

constexpr std::uint32_t kBallMask = Layers::Mask(Layers::Ball);
/// Cells closer than this to the blast centre form the inner ring.
constexpr float kInnerRing = 0.9f;

// A bubble without a picture counts as order 0, so an effect placed 20 above it gets 20.
int OrderOf(const Ball& ball) {
    auto* picture = ball.renderer();
    return picture ? picture->sortingOrder : 0;
}

void SetParticleOrder(engine::GameObject& effect, int order) {
    for (engine::ParticleSystem* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->sortingOrder = order;
}

/// Puts every picture and particle system of an effect at one drawing order.
void SetEffectOrder(engine::GameObject& effect, int order) {
    for (engine::SpriteRenderer* picture : effect.GetComponentsInChildren<engine::SpriteRenderer>(true))
        picture->sortingOrder = order;
    SetParticleOrder(effect, order);
}

void RemoveAll(engine::World& world, const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (object) world.Destroy(*object);
}

/// The water-proof list of the water wash: a water bubble in the row does not fire.
const std::vector<Powerups>& WaterSuppressed() {
    // Static because destroy() receives its address, which has to stay valid after the call
    // returns.
    static const std::vector<Powerups> suppressed = {Powerups::WATER};
    return suppressed;
}

} // namespace

void mainscript::DestroyAround(Ball& thisBall, int radius, std::function<void()> callback) {
    StartCoroutine(DestroyAroundCor(engine::Ref<Ball>(thisBall), radius, std::move(callback)));
}

// Needs the bubble's square and the board builder; without them the callback runs at once and
// nothing burns.
engine::Routine mainscript::DestroyAroundCor(engine::Ref<Ball> thisBall, int radius,
                                             std::function<void()> callback) {
    creatorBall* builder = creatorBall::Instance();
    if (!thisBall || !thisBall->square || !builder) {
        RunCallback(callback);
        co_return;
    }
    Square* own = thisBall->square.Get();
    engine::Vector2 centre = thisBall->transform().position().xy();
    // Centre first, then the inner ring, then everything farther out.
    std::array<std::vector<engine::Ref<Square>>, 3> passes;
    // Distances are measured from the bubble's own position, not from its cell. With the limit at
    // 0.9, a cell 0.7 away joins the inner ring and one 1.4 away the outer pass.
    for (Square* cell : builder->GetSquaresAround(*own, radius)) {
        float distance = engine::Vector2::Distance(cell->transform().position().xy(), centre);
        if (cell == own)
            passes[0].emplace_back(cell);
        else if (distance <= kInnerRing && distance > 0)
            passes[1].emplace_back(cell);
        else if (distance > kInnerRing)
            passes[2].emplace_back(cell);
    }
    std::vector<engine::Ref<Ball>> blast;
    std::vector<engine::Ref<engine::GameObject>> flames;
    for (size_t pass = 0; pass < passes.size(); ++pass)
        for (const engine::Ref<Square>& cellRef : passes[pass]) {
            // Looked up anew for each cell, since earlier turns of this loop have waited and the
            // cell may be gone.
            if (Square* cell = cellRef.Get()) {
                engine::GameObject* flame = world().Instantiate(fireEffect, cell->transform().position(),
                                                                cell->transform().rotation());
                if (flame && meshes) flame->transform().SetParent(&meshes->transform());
                Ball* inCell = cell->Busy();
                // Empty cells and unbreakable bubbles get a flame as well, but only bubbles that
                // can break join the blast. A bubble with no item kind counts as breakable.
                if (inCell && (!inCell->itemKind() || inCell->itemKind()->color != ItemColor::Unbreakable)) {
                    if (flame) SetParticleOrder(*flame, OrderOf(*inCell) + 50);
                    blast.emplace_back(inCell);
                }
                flames.emplace_back(flame);
            }
            // The wait is taken even for a cell that has vanished, so the rhythm depends on the
            // number of cells collected.
            if (pass == 0)
                co_await engine::WaitForEndOfFrame{};
            else
                co_await engine::WaitForSeconds{0.0001f};
        }
    // Runs alongside this coroutine: three sounds 0.1 s apart fill the 0.3 s pause before the
    // bubbles are destroyed.
    StartCoroutine(PlayPopsThreeTime());
    co_await engine::WaitForSeconds{0.3f};
    // The lambda runs after the whole blast has been worked through, one fixed update per bubble.
    // It holds this object as a Ref, as the object may be gone by then; the callback is still
    // called in that case.
    destroyBallsArray(blast, 0, false, [self = engine::Ref<mainscript>(this), flames, callback] {
        if (!callback) return;
        if (self) RemoveAll(self->world(), flames);
        callback();
    });
}

void mainscript::GrowEffectPub(Ball& thisBall, std::function<void()> callback) {
    StartCoroutine(GrowEffect(engine::Ref<Ball>(thisBall), std::move(callback)));
}

// Covers a column with leaves one cell at a time, each waiting for the one before to finish
// growing, and only then destroys the bubbles beneath.
engine::Routine mainscript::GrowEffect(engine::Ref<Ball> thisBall, std::function<void()> callback) {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->leaf);
    creatorBall* builder = creatorBall::Instance();
    if (!thisBall || !thisBall->square || !builder) {
        RunCallback(callback);
        co_return;
    }
    // The fallback start is the cell one row lower in number than the bubble's own; a predicted
    // bubble in BallOnLine[0] that has a square takes precedence.
    Square* start = builder->GetSquare(thisBall->square->row - 1, thisBall->square->col);
    if (Ball* predicted = BallOnLine[0].Get(); predicted && predicted->square)
        start = predicted->square.Get();
    std::vector<engine::Ref<Square>> column;
    if (start) {
        // Corners are given as column, then row. From a start in row 8 the request spans rows 2 to
        // 8, seven cells at most in that column.
        auto c = static_cast<float>(start->col), r = static_cast<float>(start->row);
        for (Square* cell : builder->GetSquares({c, r - 6}, {c, r}, true))
            column.emplace_back(cell);
    }
    // Copied before the bubble is destroyed, because the leaves are created after that, across
    // several waits.
    std::string leafTemplate = thisBall->LeafEffect;
    thisBall->HideBallAndPrefabs();
    thisBall->destroy();

    std::vector<std::pair<engine::Ref<Square>, engine::Ref<engine::GameObject>>> leaves;
    for (const engine::Ref<Square>& cellRef : column) {
        Square* cell = cellRef.Get();
        if (!cell) continue;
        engine::GameObject* leaf =
            world().Instantiate(leafTemplate, cell->transform().position(), 0, &cell->transform());
        // Recorded before the null test, so the bubble in this cell is destroyed later even if no
        // leaf could be created.
        leaves.emplace_back(cellRef, leaf);
        if (!leaf) continue;
        if (Ball* inCell = cell->Busy()) SetEffectOrder(*leaf, OrderOf(*inCell) + 20);
        if (auto* growth = leaf->GetComponent<BeginLeafAnimation>()) {
            // Shared with the finish handler, so the flag outlives whichever side ends first. The
            // loop below also stops if the leaf itself disappears, which would otherwise leave it
            // waiting forever.
            auto grown = std::make_shared<bool>(false);
            growth->OnFinished([grown] { *grown = true; });
            engine::Ref<engine::GameObject> leafRef(leaf);
            while (!*grown && leafRef)
                co_await engine::NextFrame{};
        }
        // Hidden only now that the leaf has grown over it; the bubble itself stays in its cell
        // until the second loop.
        if (cellRef && cellRef->Busy()) cellRef->Busy()->HideBallAndPrefabs();
        co_await engine::WaitForFixedUpdate{};
    }
    for (auto& [cellRef, leaf] : leaves) {
        if (cellRef && cellRef->Busy()) cellRef->Busy()->destroy();
        if (leaf) world().Destroy(*leaf);
        co_await engine::WaitForSeconds{0.05f};
    }
    RunCallback(callback);
}

// The plain form raises the combo count and takes its bubbles from a physics line, so it needs
// neither a square nor the builder. The water form works on grid cells and needs both.
void mainscript::DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback) {
    creatorBall* builder = creatorBall::Instance();
    if (!waterEffect) {
        setComboCount(ComboCount() + 1);
        destroyBallsArray(GetLine(&ball), 0, false, std::move(callback));
        return;
    }
    if (!ball.square || !builder) {
        RunCallback(callback);
        return;
    }
    auto r = static_cast<float>(ball.square->row), c = static_cast<float>(ball.square->col);
    std::vector<engine::Ref<Square>> cells;
    // Asks for the row up to ten columns either side: column 5 gives -5 to 15.
    for (Square* cell : builder->GetSquares({c - 10, r}, {c + 10, r}, true))
        cells.emplace_back(cell);
    StartCoroutine(WaterWash(engine::Ref<Ball>(ball), std::move(cells), std::move(callback)));
}

engine::Routine mainscript::WaterWash(engine::Ref<Ball> ball, std::vector<engine::Ref<Square>> cells,
                                      std::function<void()> callback) {
    if (!ball) {
        RunCallback(callback);
        co_return;
    }
    // Marked across the whole row before the first bubble is destroyed, the launched one included.
    for (const auto& cell : cells)
        if (cell && cell->Busy()) cell->Busy()->disableBasicExplosion = true;
    engine::Vector3 centre = ball->transform().position();
    // Orders cells outward from the bubble, with equally distant ones keeping their order.
    // Vanished cells count as distance 0, so they gather at the front and are skipped later.
    std::stable_sort(cells.begin(), cells.end(), [centre](const auto& a, const auto& b) {
        auto distance = [centre](const engine::Ref<Square>& cell) {
            return cell ? engine::Vector3::Distance(cell->transform().position(), centre) : 0.0f;
        };
        return distance(a) < distance(b);
    });
    std::string splashTemplate = ball->waterEffect;
    // The launched bubble's splash replaces the one of the bubble hit, and its name is copied
    // before that bubble is destroyed.
    if (Ball* shot = latestLaunchedBall.Get()) {
        splashTemplate = shot->waterEffect;
        shot->destroy();
    }

    std::vector<engine::Ref<engine::GameObject>> splashes;
    // The pause follows indexes 0, 2, 4 and so on: the first cell splashes alone, then 1 and 2
    // together, then 3 and 4.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (Square* cell = cells[i].Get()) {
            engine::GameObject* splash =
                world().Instantiate(splashTemplate, cell->transform().position(), 0, &cell->transform());
            splashes.emplace_back(splash);
            if (Ball* inCell = cell->Busy()) {
                if (splash) SetEffectOrder(*splash, OrderOf(*inCell) + 20);
                inCell->HideBallAndPrefabs();
            }
        }
        // Two splashes at a time.
        if (i % 2 == 0) co_await engine::WaitForSeconds{0.02f};
    }
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->wave);
    // Destruction waits until every splash is out. Busy() is read again because a cell's content
    // may have changed during the waits.
    for (const auto& cell : cells) {
        if (cell && cell->Busy()) cell->Busy()->destroy(true, &WaterSuppressed());
        co_await engine::WaitForSeconds{0.01f};
    }
    RemoveAll(world(), splashes);
    RunCallback(callback);
}

// The bubble itself comes first, whether or not the line hits it; the others follow in hit order,
// without repeats, from ten units either side.
std::vector<engine::Ref<Ball>> mainscript::GetLine(Ball* ball) {
    std::vector<engine::Ref<Ball>> line;
    if (!ball) return line;
    line.emplace_back(ball);
    engine::Vector2 at = ball->transform().position().xy();
    for (const engine::RaycastHit2D& hit :
         world().physics().LinecastAll(at - engine::Vector2{10, 0}, at + engine::Vector2{10, 0}, kBallMask)) {
        Ball* found = hit.collider ? hit.collider->GetComponent<Ball>() : nullptr;
        if (found &&
            std::none_of(line.begin(), line.end(), [found](const auto& b) { return b.Get() == found; }))
            line.emplace_back(found);
    }
    return line;
}
