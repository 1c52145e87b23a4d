#pragma once
// The board builder: the cell lattice and its queries, the bubbles of the level, and the scroll.

#include <functional>
#include <vector>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
class Template;
} // namespace engine

class Ball;
class Square;

class creatorBall : public engine::Behaviour {
public:
    static constexpr int columns = 11;
    static constexpr int rows = 70;

    /// The live builder, or nullptr.
    static creatorBall* Instance() { return instance_.Get(); }

    // Templates are owned by the world's library, which outlives every scene.
    engine::Template* ball_hd = nullptr;
    engine::Template* ball = nullptr;
    engine::Template* thePrefab = nullptr;
    engine::Ref<engine::GameObject> Meshes;
    std::vector<int> map;
    int maxCols = columns;
    int maxRows = rows;
    bool levelMoving = false;
    float offsetStep = 0.33f;
    std::vector<engine::Ref<Square>> squares;
    int lastRow = 0;
    int firstCol = 0, lastCol = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- the lattice -------------------------------------------------------------------------
    /// Builds every cell row 0..rows, then switches off the areas below row 0.
    void createMesh();
    /// Appends one row of cells below the last one.
    void AddMesh();
    /// The cell at (row, col), both clamped to the level's size.
    Square* GetSquare(int row, int col) const;
    /// Cells within `radius` steps of `sq`, `sq` included, each once.
    std::vector<Square*> GetSquaresAround(const Square& sq, int radius) const;
    /// Column range (firstCol, lastCol) of a neighbour query in the rows next to `sq`.
    void InitRanges(const Square& sq, int radius);
    /// Cells of the rectangle from `origin` to `section` (x = column, y = row).
    std::vector<Square*> GetSquares(engine::Vector2 section, engine::Vector2 origin, bool withEmpty) const;
    void EnableGridColliders();
    void EnableGridCollidersAroundSquare(const Square& sq);
    void DisableGridCollidersAroundSquare(const Square& sq);
    /// Switches off the areas below row 0, except on a Round level.
    void OffGridColliders();

    // --- the bubbles ---------------------------------------------------------------------------
    /// Places the level's bubbles from a map of catalogue indices.
    void LoadMap(const std::vector<int>& pMap);
    /// The one bubble factory: a bubble at `vec`, its colour and kind resolved from the level.
    Ball* createBall(engine::Vector3 vec, ItemColor color, bool newball, int row, const ItemKind* itemKind);
    /// A colour of the level palette, drawn uniformly.
    ItemColor GetRandomColor();
    /// The first Simple catalogue entry of that colour, or nullptr.
    static const ItemKind* GetItemKindByColor(ItemColor color);
    /// Links the level's bubbles to the cells under them, then waits 0.5 s.
    engine::Routine getBallsForMesh();
    /// The board scroll (see the scroll rules in the .cpp).
    engine::Routine MoveUpDownCor(bool inGameCheck);
    void MoveLevelUp();
    void MoveLevelDown();

private:
    /// `meshCount`: the shown objects tagged "Mesh" so far; the cell counts itself in and is
    /// numbered by it.
    void CreateCell(int r, int c, engine::GameObject& meshes, bool local, size_t& meshCount);
    /// The shown objects tagged "Mesh", where new cells start counting.
    size_t MeshCount() const;
    void SetupBoardForGoal(engine::GameObject* meshesObject);
    std::vector<Square*> Around(const Square& sq) const;
    /// The built cell at (row, col) without clamping; nullptr outside the lattice.
    Square* CellAt(int row, int col) const;
    ItemColor DrawColor(const std::vector<ItemColor>& palette);

    static engine::Ref<creatorBall> instance_;
};
