/*
 * Builds the lattice of cells, puts the level's bubbles into it, answers neighbour queries and
 * scrolls the board. Start drives the order: the level gives the size, createMesh makes the cells,
 * LoadMap places bubbles at cell positions, and getBallsForMesh then pairs cells and bubbles by a
 * physics search. The index lookups rest on squares being filled row by row, 11 cells to a row.
 * The scroll is a coroutine that waits before it measures, so it can be started before the bubbles
 * exist.
 */
#include "board/creatorBall.h"
#include "board/Layers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/GetSquaresParameters.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/LockLevelRounded.h"
#include "board/Square.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/ColorManager.h"
#include "shooting/mainscript.h"

engine::Ref<creatorBall> creatorBall::instance_;

namespace {

constexpr std::uint32_t kRestingBallMask = Layers::Mask(Layers::Ball);
/// How far from its centre a cell looks for the bubble it holds.
constexpr float kCellReach = 0.2f;
/// Far above float rounding at board coordinates, and above the thin skin round a box area.
constexpr float kReachMargin = 0.05f;

/// The box round every area on the bubbles' layer. A cell whose search circle lies outside it
/// cannot find a bubble, so the physics need not be asked (most cells of a board are empty).
class BubbleAreaBox {
public:
    explicit BubbleAreaBox(const engine::World& world) {
        // Only switched-on areas are found; taking a cell switches none on.
        for (engine::Component* area : world.LiveList<engine::CircleCollider2D>())
            if (area->gameObject().layer() == Layers::Ball)
                Take(static_cast<engine::CircleCollider2D&>(*area));
        for (engine::Component* area : world.LiveList<engine::BoxCollider2D>())
            if (area->gameObject().layer() == Layers::Ball) Take(static_cast<engine::BoxCollider2D&>(*area));
    }

    /// Widens the box to an area as it is now: round its centre, as far as the area reaches
    /// turned any way (Box2D's thin skin round a box lies within the margin).
    void Take(const engine::CircleCollider2D& area) {
        Take(area.WorldCenter(), std::abs(area.radius()) * LargestScale(area));
    }
    void Take(const engine::BoxCollider2D& area) {
        // Half the diagonal is the distance to a corner: a 0.6 by 0.8 box at scale 1 reaches 0.5.
        Take(area.WorldCenter(), area.size().Magnitude() / 2 * LargestScale(area));
    }

    // Tests one box round all the bubbles, so true means only that a search is worthwhile. With
    // max_.x at 4.8, a cell at x 5 with radius 0.2 passes that side, since 5 - 0.25 is 4.75.
    bool MayOverlap(engine::Vector2 centre, float radius) const {
        float reach = radius + kReachMargin;
        return centre.x + reach >= min_.x && centre.x - reach <= max_.x && centre.y + reach >= min_.y &&
               centre.y - reach <= max_.y;
    }

private:
    static float LargestScale(const engine::Collider2D& area) {
        engine::Vector3 scale = area.transform().lossyScale();
        return std::max(std::abs(scale.x), std::abs(scale.y));
    }
    void Take(engine::Vector2 centre, float reach) {
        min_ = {std::min(min_.x, centre.x - reach), std::min(min_.y, centre.y - reach)};
        max_ = {std::max(max_.x, centre.x + reach), std::max(max_.y, centre.y + reach)};
    }

    // Starts inside out: the first Take sets all four sides, and with no bubbles MayOverlap is
    // false for every cell.
    engine::Vector2 min_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    engine::Vector2 max_{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
};

} // namespace

// The first builder to wake stays the live one; a later one removes its own object and leaves
// instance_ alone.
void creatorBall::Awake() {
    if (instance_ && instance_.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    ball = ball_hd;
    // This scale also sets the lattice pitch: CreateCell takes its column and row steps from the
    // scale of the cloned cell, so it has to be set before createMesh runs.
    if (thePrefab) thePrefab->localScale = {0.67f, 0.58f, 1};
    Meshes = world().Find("-Ball");
}

void creatorBall::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void creatorBall::Start() {
    if (instance_.Get() != this) return;
    bool loaded = LevelData::LoadLevel(world(), [this](int levelRows, int levelColumns) {
        maxRows = levelRows;
        maxCols = levelColumns;
    });
    if (!loaded) {
        // A broken level is never played: back to the map.
        engine::Log::Error("The level could not be loaded, returning to the map");
        world().LoadScene("map");
        return;
    }
    if (mainscript* controller = mainscript::Instance()) controller->currentLevel = LevelData::currentLevel;
    SetupBoardForGoal(world().Find("-Meshes"));
    // The cells must exist first: LoadMap takes each bubble's position from its cell, and the
    // linking search needs both.
    createMesh();
    map.assign(LevelData::map.begin(), LevelData::map.end());
    LoadMap(map);
    StartCoroutine(getBallsForMesh());
}

void creatorBall::SetupBoardForGoal(engine::GameObject* meshesObject) {
    switch (LevelData::GetTarget()) {
    case TargetType::Round:
        if (engine::GameObject* top = world().Find("TopBorder")) {
            top->transform().SetParent(nullptr);
            if (auto* picture = top->GetComponentInChildren<engine::SpriteRenderer>())
                picture->setEnabled(false);
        }
        if (meshesObject) {
            meshesObject->transform().Translate({0, 3, 0});
            meshesObject->AddComponent<LockLevelRounded>();
        }
        // The bubbles around the centre are counted as they take their cells.
        LevelData::SetTotalTargetCount(0);
        GameEvent::SetStatus(GameState::PrePlayBanner);
        break;
    case TargetType::Top:
    case TargetType::RescuePets:
        // Started before the cells and bubbles exist. Its opening wait of 0.1 s lets Start finish,
        // so the heights it measures are those of the placed bubbles.
        StartCoroutine(MoveUpDownCor(true));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The lattice

size_t creatorBall::MeshCount() const {
    return world().FindGameObjectsWithTag("Mesh").size();
}

// Example with a pitch of 0.67 by 0.58: row 1, column 2 lies 1.34 + 0.33 = 1.67 to the right of
// the builder's position and 0.58 below it. With local set, that place is read in the space of
// meshes, otherwise in world space.
void creatorBall::CreateCell(int r, int c, engine::GameObject& meshes, bool local, size_t& meshCount) {
    engine::GameObject& cell =
        world().Instantiate(*thePrefab, transform().position(), transform().rotation());
    cell.transform().SetParent(&meshes.transform());
    engine::Vector3 pitch = cell.transform().localScale();
    engine::Vector3 origin = transform().position();
    bool shifted = r % 2 == 1;
    engine::Vector3 place{origin.x + pitch.x * static_cast<float>(c) + (shifted ? offsetStep : 0),
                          origin.y - pitch.y * static_cast<float>(r), origin.z};
    if (local)
        cell.transform().setLocalPosition(place);
    else
        cell.transform().setPosition(place);
    cell.setTag("Mesh");
    if (cell.activeInHierarchy() && !cell.destroying()) ++meshCount;
    cell.setName(cell.name() + std::to_string(meshCount));
    Square* square = cell.GetComponent<Square>();
    square->offset = shifted ? offsetStep : 0;
    square->row = r;
    square->col = c;
    // Appending is what gives a cell its index, so rows must be made in order and each from column
    // 0 to the last; CellAt computes the same index.
    squares.emplace_back(square);
    lastRow = r;
}

void creatorBall::createMesh() {
    engine::GameObject* meshes = world().Find("-Meshes");
    if (!meshes || !thePrefab) {
        engine::Log::Error("The board needs \"-Meshes\" and a cell template");
        return;
    }
    // Searched once and then counted on by CreateCell; 781 cells would otherwise mean 781
    // searches.
    size_t meshCount = MeshCount();
    // The end is inclusive: 71 rows are built, one more than LoadMap reads.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < columns; ++c)
            CreateCell(r, c, *meshes, true, meshCount);
    OffGridColliders();
}

void creatorBall::AddMesh() {
    engine::GameObject* meshes = world().Find("-Meshes");
    if (!meshes || !thePrefab) return;
    int r = lastRow + 1;
    size_t meshCount = MeshCount();
    for (int c = 0; c < columns; ++c)
        CreateCell(r, c, *meshes, false, meshCount);
    lastRow = r;
}

// Out-of-range input gives the nearest edge cell, not nullptr: with maxRows 20 and enough rows
// built, row 25 becomes 19 and column -1 becomes 0. nullptr is left for a missing cell, such as
// before createMesh.
Square* creatorBall::GetSquare(int row, int col) const {
    // Clamped to the level's size, and never past the cells that exist.
    const int builtRows = static_cast<int>(squares.size() / columns);
    row = std::clamp(row, 0, std::clamp(maxRows, 1, std::max(builtRows, 1)) - 1);
    col = std::clamp(col, 0, std::clamp(maxCols, 1, columns) - 1);
    return CellAt(row, col);
}

// Row 2, column 3 is index 3 + 22 = 25. The column test matters: column 11 would otherwise land on
// column 0 of the next row.
Square* creatorBall::CellAt(int row, int col) const {
    if (row < 0 || col < 0 || col >= columns) return nullptr;
    const auto index = static_cast<size_t>(col) + static_cast<size_t>(columns) * static_cast<size_t>(row);
    return index < squares.size() ? squares[index].Get() : nullptr;
}

// Gives up to seven cells, sq included: three in its own row and two in each row next to it.
std::vector<Square*> creatorBall::Around(const Square& sq) const {
    std::vector<Square*> found;
    // Only cells inside both the level's size and the built lattice count.
    const int lastCol = std::min(maxCols, columns) - 1;
    for (int r = std::max(sq.row - 1, 0); r <= sq.row + 1 && r < maxRows; ++r) {
        int from = sq.col - 1, to = sq.col + 1;
        if (r != sq.row) {
            // The shift of the neighbouring row decides which two cells touch this one.
            Square* rowStart = CellAt(r, 0);
            // Example: a shifted cell in column 4 touches columns 4 and 5 of the rows above and
            // below; an unshifted one touches 3 and 4.
            bool shiftedAgainstRow = rowStart && sq.offset > rowStart->offset;
            from = shiftedAgainstRow ? sq.col : sq.col - 1;
            to = from + 1;
        }
        for (int c = std::max(from, 0); c <= std::min(to, lastCol); ++c)
            if (Square* cell = CellAt(r, c)) found.push_back(cell);
    }
    return found;
}

std::vector<Square*> creatorBall::GetSquaresAround(const Square& sq, int radius) const {
    std::vector<Square*> collected = Around(sq);
    for (int step = 1; step < radius; ++step) {
        // Each step adds one ring: radius 2 in the open lattice gives 19 cells. The loop walks a
        // copy because push_back on collected could invalidate its iterators.
        std::vector<Square*> copy = collected;
        for (Square* cell : copy)
            for (Square* near : Around(*cell))
                if (std::find(collected.begin(), collected.end(), near) == collected.end())
                    collected.push_back(near);
    }
    return collected;
}

// Same shift rule as in Around, but the result is not clamped and may run past the edges.
void creatorBall::InitRanges(const Square& sq, int radius) {
    if (sq.offset > 0) {
        firstCol = sq.col;
        lastCol = sq.col + radius;
    } else {
        firstCol = sq.col - radius;
        lastCol = sq.col;
    }
}

std::vector<Square*> creatorBall::GetSquares(engine::Vector2 section, engine::Vector2 origin,
                                             bool withEmpty) const {
    // The corners may come in either order: from 5 to 2 gives step -1. Only the far end is limited
    // here; a start outside the level is caught by the clamping in GetSquare.
    auto range = [](float start, float far, float limit) {
        int from = static_cast<int>(start);
        int to = static_cast<int>(std::clamp(far, 0.0f, limit));
        return GetSquaresParameters{from, to, to < from ? -1 : 1};
    };
    GetSquaresParameters rowRange = range(origin.y, section.y, static_cast<float>(maxRows));
    GetSquaresParameters colRange = range(origin.x, section.x, static_cast<float>(maxCols));
    std::vector<Square*> found;
    for (int r = rowRange.start; rowRange.GetEnd(r, rowRange.max); r += rowRange.step)
        for (int c = colRange.start; colRange.GetEnd(c, colRange.max); c += colRange.step) {
            Square* cell = GetSquare(r, c);
            if (!cell) continue;
            // An empty cell gives way to its left neighbour when that holds a bubble, and
            // otherwise stays in the list, so a filled cell can appear twice. In column 0 the
            // lookup clamps back to the same empty cell and changes nothing.
            if (!cell->Busy() && !withEmpty)
                if (Square* left = GetSquare(r, c - 1); left && left->Busy()) cell = left;
            found.push_back(cell);
        }
    return found;
}

void creatorBall::EnableGridColliders() {
    for (const auto& cell : squares)
        if (cell && cell->boxCollider) cell->boxCollider->setEnabled(true);
}

void creatorBall::EnableGridCollidersAroundSquare(const Square& sq) {
    for (Square* cell : GetSquaresAround(sq, 1))
        if (cell->boxCollider) cell->boxCollider->setEnabled(true);
}

void creatorBall::DisableGridCollidersAroundSquare(const Square& sq) {
    for (Square* cell : GetSquaresAround(sq, 1))
        if (cell->boxCollider && !cell->Busy()) cell->boxCollider->setEnabled(false);
}

void creatorBall::OffGridColliders() {
    if (LevelData::GetTarget() == TargetType::Round) return;
    for (const auto& cell : squares)
        if (cell && cell->row > 0 && cell->boxCollider && cell->boxCollider->enabled())
            cell->boxCollider->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The bubbles

void creatorBall::LoadMap(const std::vector<int>& pMap) {
    const LevelEditorBase* catalogue = LevelEditorBase::THIS;
    if (!catalogue) {
        engine::Log::Error("No bubble catalogue; the board stays empty");
        return;
    }
    bool round = LevelData::GetTarget() == TargetType::Round;
    auto catalogueSize = static_cast<int>(catalogue->items.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto index = static_cast<size_t>(c + columns * r);
            if (index >= pMap.size()) return;
            int v = pMap[index];
            // In the top row of a Top level an entry of 0 becomes a star; elsewhere it leaves the
            // cell empty, as do values outside the catalogue.
            if (v == 0 && r == 0 && LevelData::GetTarget() == TargetType::Top) {
                if (static_cast<size_t>(c) < squares.size() && squares[static_cast<size_t>(c)])
                    world().Instantiate("Prefabs/TargetStar",
                                        squares[static_cast<size_t>(c)]->transform().position());
            } else if (v >= 1 && v < catalogueSize) {
                const ItemKind& entry = catalogue->items[static_cast<size_t>(v)];
                // Round levels are placed six rows lower, map row 2 in lattice row 8, but
                // createBall still gets the map row.
                if (Square* cell = GetSquare(round ? r + 6 : r, c))
                    createBall(cell->transform().position(), entry.color, false, r, &entry);
            }
        }
}

ItemColor creatorBall::DrawColor(const std::vector<ItemColor>& palette) {
    if (palette.empty()) return ItemColor::BLUE;
    return palette[static_cast<size_t>(world().random().Range(0, static_cast<int>(palette.size())))];
}

namespace {
std::vector<ItemColor> Colors(const std::map<int, ItemColor>& dict) {
    std::vector<ItemColor> colors;
    for (const auto& [key, color] : dict)
        colors.push_back(color);
    return colors;
}
} // namespace

ItemColor creatorBall::GetRandomColor() {
    if (LevelData::colorsDict.empty()) {
        engine::Log::Error("The level has no colours");
        return ItemColor::BLUE;
    }
    int key = world().random().Range(0, static_cast<int>(LevelData::colorsDict.size()));
    // The keys may have gaps: with 0, 1 and 3, a drawn 2 finds nothing and a second draw picks
    // from the listed colours.
    auto it = LevelData::colorsDict.find(key);
    return it != LevelData::colorsDict.end() ? it->second : DrawColor(Colors(LevelData::colorsDict));
}

// The result points into the catalogue's own list, so it must not be kept across a change to that
// list.
const ItemKind* creatorBall::GetItemKindByColor(ItemColor color) {
    if (!LevelEditorBase::THIS) return nullptr;
    const auto& items = LevelEditorBase::THIS->items;
    // Entry 0 stands for an empty cell and is no bubble kind.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].color == color && items[i].itemType == ItemTypes::Simple) return &items[i];
    return nullptr;
}

// A new ball ignores the colour passed in and draws from mainscript::colorsDict, or from the level
// palette when that is empty. Returns nullptr without a template, or when no kind is found.
Ball* creatorBall::createBall(engine::Vector3 vec, ItemColor color, bool newball, int row,
                              const ItemKind* itemKind) {
    if (newball)
        color = mainscript::colorsDict.empty() ? GetRandomColor() : DrawColor(Colors(mainscript::colorsDict));
    else if (color == ItemColor::random)
        color = GetRandomColor();
    if (!ball) {
        engine::Log::Error("No bubble template");
        return nullptr;
    }
    engine::GameObject& bubble = world().Instantiate(*ball, transform().position(), transform().rotation());
    bubble.transform().setPosition({vec.x, vec.y, ball->localPosition.z});
    if (Meshes) bubble.transform().SetParent(&Meshes->transform());
    // A missing kind and a Simple entry of random colour both need a real entry, found by the
    // colour settled above.
    if (!itemKind || (itemKind->itemType == ItemTypes::Simple && itemKind->color == ItemColor::random))
        itemKind = GetItemKindByColor(color);
    Ball* created = bubble.GetComponent<Ball>();
    if (!created || !itemKind) {
        engine::Log::Error(std::string("No bubble kind for colour ") + ToString(color));
        world().DestroyImmediate(bubble);
        return nullptr;
    }
    // A copy, because the settled colour is written into it and the catalogue entry must keep
    // random for the next bubble.
    ItemKind kind = *itemKind;
    if (kind.color == ItemColor::random) kind.color = color;
    created->setItemKind(&kind);
    if (kind.itemType == ItemTypes::Extra) created->SetPower(kind.powerUp);
    // Square::setBusy looks for this tag and gives such a bubble drawing order 100.
    if (kind.itemType == ItemTypes::Rotation) bubble.setTag("centerball");
    created->AddPrefab();
    if (auto* colors = bubble.GetComponent<ColorManager>()) colors->BallType = kind.color;
    bubble.setName(bubble.name() + std::to_string(world().FindGameObjectsWithTag("Ball").size()));
    created->SetupBall(newball, row, kind);
    return created;
}

engine::Routine creatorBall::getBallsForMesh() {
    engine::Physics2D& physics = world().physics();
    // The bubbles were only just placed; without this the search could use their old positions.
    physics.SyncTransforms();
    BubbleAreaBox bubbles(world());
    for (engine::GameObject* cell : world().FindGameObjectsWithTag("Mesh")) {
        engine::Vector2 centre = cell->transform().position().xy();
        if (!bubbles.MayOverlap(centre, kCellReach)) continue;
        auto* square = cell->GetComponent<Square>();
        if (!square) continue;
        for (engine::Collider2D* area : physics.OverlapCircleAll(centre, kCellReach, kRestingBallMask))
            // A bubble that another cell holds (one wobbling past) stays that cell's.
            if (Ball* found = area->GetComponent<Ball>();
                found &&
                !(found->square && found->square.Get() != square && found->square->Busy() == found)) {
                square->setBusy(found);
                // A bubble in an edge cell has its box widened towards the wall.
                if (engine::BoxCollider2D* box = found->boxCollider()) bubbles.Take(*box);
            }
    }
    // What the searches passed over would have brought up to date.
    physics.SyncTransforms();
    co_await engine::WaitForSeconds{0.5f};
}

// ---------------------------------------------------------------------------------------------
// The scroll: after a shot the lowest bubble is brought to 0.2 (1.2 for the opening lift) while
// rows are still hidden above the screen or a bubble hangs too low; a downward move stops as
// soon as the top border has come into view.

engine::Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
    co_await engine::WaitForSeconds{0.1f};
    // The opening lift holds the game in WaitForPopup; the last line of this coroutine then moves
    // it on to PrePlayBanner, even when nothing had to be lifted.
    if (!inGameCheck) GameEvent::SetStatus(GameState::WaitForPopup);
    levelMoving = true;
    mainscript* controller = mainscript::Instance();
    if (controller) controller->BlockGame();
    auto topBorderHeight = [] {
        mainscript* c = mainscript::Instance();
        return c && c->TopBorder ? c->TopBorder->transform().position().y : 0.0f;
    };

    std::vector<float> heights;
    bool rowRequested = false;
    if (Meshes)
        for (engine::Transform* child : Meshes->transform().children()) {
            float y = child->position().y;
            if (inGameCheck) {
                if (Ball* b = child->gameObject().GetComponent<Ball>(); b && b->Destroyed()) continue;
                // With the border above 5, each bubble not yet destroyed is measured, and those at
                // -1.3 or lower also ask for a row. Otherwise only bubbles below -0.3 count, so
                // one resting at 0.5 starts no scroll.
                if (y > -1.3f && topBorderHeight() > 5.0f)
                    heights.push_back(y);
                else if (y < -0.3f) {
                    heights.push_back(y);
                    rowRequested = true;
                }
            } else if (y < -1.3f) {
                heights.push_back(y);
            }
        }

    engine::Ref<engine::GameObject> meshes = world().Find("-Meshes");
    if (!heights.empty() && meshes) {
        // Added before the move, so the new cells travel with their parent.
        if (rowRequested) AddMesh();
        float lowest = *std::min_element(heights.begin(), heights.end());
        // In game this comes to 0.2 - lowest: a lowest bubble at -2 gives a lift of 2.2, and one
        // at 3 gives -2.8, which moves the board down. The opening lift is 1.2 - lowest.
        float lift = (inGameCheck ? 1.5f : 2.5f) + (-1.3f - lowest);
        engine::Vector3 start = meshes->transform().position();
        engine::Vector3 goal = start + engine::Vector3{0, lift, 0};
        double startTime = world().time().timeAsDouble();
        // Used as a duration in seconds, not a velocity. It grows by two thirds of the time
        // passed, so the move starts fast and slows: after 0.75 s about 0.75 / 1.0 is covered, and
        // it ends shortly after 1.5 s whatever the distance.
        float speed = 0.5f;
        float distCovered = 0;
        bool downwards = start.y > goal.y;
        for (bool first = true; distCovered < 1 && meshes; first = false) {
            if (!first && downwards && inGameCheck && topBorderHeight() <= 6.0f) break;
            speed += world().time().deltaTime() / 1.5f;
            distCovered = static_cast<float>(world().time().timeAsDouble() - startTime) / speed;
            meshes->transform().setPosition(
                engine::Vector3::Lerp(start, goal, std::clamp(distCovered, 0.0f, 1.0f)));
            co_await engine::WaitForEndOfFrame{};
        }
    }
    levelMoving = false;
    if (GameEvent::Status() == GameState::WaitForPopup) GameEvent::SetStatus(GameState::PrePlayBanner);
}

void creatorBall::MoveLevelUp() {
    engine::Log::Debug("move up");
    StartCoroutine(MoveUpDownCor(false));
}

// The direction comes from the computed lift, so this also raises the board when the lowest bubble
// is under 0.2.
void creatorBall::MoveLevelDown() {
    StartCoroutine(MoveUpDownCor(true));
}
