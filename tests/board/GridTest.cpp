/*
 * Checks the lattice of cells under the board: their positions, neighbours and rectangle queries,
 * the areas that let a cell receive a bubble, and the links between cells and bubbles. Each
 * GridTest starts from the same level, with rows 0 and 1 full of blue bubbles and the rest empty.
 * The lattice itself is larger than the level, 71 rows against 14, so lookups have to respect both
 * limits. Tests that switch areas or move bubbles build on their own earlier steps, whose order
 * matters.
 */
#include <set>
#include <utility>

#include "board/GameWorldFixture.h"
#include "platform/Collider2D.h"
#include "platform/Rigidbody2D.h"

using namespace gameworld;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps order and duplicates, so the comparisons below also fix the order in which cells are
// returned.
Cells Positions(const std::vector<Square*>& squares) {
    Cells out;
    for (Square* s : squares)
        out.emplace_back(s->row, s->col);
    return out;
}

class GridTest : public GameWorld {
protected:
    // Two board rows: the level has 14 rows (0..13).
    void SetUp() override { Open(Level(0, 2, Rows(2, kBlue))); }

    bool AreaOn(int row, int col) { return Cell(row, col).boxCollider->enabled(); }
};

TEST_F(GridTest, CellsFollowTheOffsetRowLattice) {
    ASSERT_EQ(Builder().squares.size(), 71u * 11u);
    EXPECT_EQ(Builder().lastRow, 70);
    engine::Vector3 origin = Builder().transform().position();
    struct Case {
        int row, col;
        float dx, dy;
    };
    // Columns are 0.67 apart and rows 0.58, and odd rows are shifted right by 0.33. For row 7,
    // column 10 that gives 10 * 0.67 + 0.33 = 7.03 and 7 * 0.58 = 4.06 downwards.
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 0, 0.33f, -0.58f}, Case{2, 3, 2.01f, -1.16f},
                   Case{7, 10, 7.03f, -4.06f}}) {
        Square& cell = Cell(c.row, c.col);
        EXPECT_NEAR(cell.transform().position().x, origin.x + c.dx, 1e-4f) << c.row << "," << c.col;
        EXPECT_NEAR(cell.transform().position().y, origin.y + c.dy, 1e-4f) << c.row << "," << c.col;
        EXPECT_EQ(cell.offset, c.row % 2 ? 0.33f : 0.0f);
    }
    Square& first = Cell(0, 0);
    EXPECT_EQ(first.gameObject().name(), "mesh1");
    EXPECT_EQ(Cell(0, 1).gameObject().name(), "mesh2");
    EXPECT_EQ(first.gameObject().tag(), "Mesh");
    EXPECT_EQ(first.gameObject().layer(), 10);
    EXPECT_EQ(first.transform().parent(), &world.Find("-Meshes")->transform());
}

TEST_F(GridTest, GetSquareClampsToTheLevelSize) {
    struct Case {
        int row, col, wantRow, wantCol;
    };
    // Row and column are clamped separately, to 0..13 and 0..10, so (-1, 20) gives (0, 10).
    for (Case c : {Case{-1, 20, 0, 10}, Case{50, -3, 13, 0}, Case{3, 4, 3, 4}, Case{14, 11, 13, 10}}) {
        Square* cell = Builder().GetSquare(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(std::make_pair(cell->row, cell->col), std::make_pair(c.wantRow, c.wantCol))
            << c.row << "," << c.col;
    }
}

TEST_F(GridTest, NeighboursDependOnTheRowShift) {
    struct Case {
        int row, col;
        Cells want;
    };
    // The cell itself is part of the result. An even row touches columns col - 1 and col in the
    // rows above and below, an odd row col and col + 1: (2, 5) meets 4 and 5 in row 1, while (3,
    // 5) meets 5 and 6 in row 2. Cells past the border are left out.
    const Case cases[] = {
        {0, 0, {{0, 0}, {0, 1}, {1, 0}}},
        {1, 10, {{0, 10}, {1, 9}, {1, 10}, {2, 10}}},
        {2, 5, {{1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}}},
        {3, 5, {{2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}}},
        {13, 0, {{12, 0}, {12, 1}, {13, 0}, {13, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Positions(Builder().GetSquaresAround(Cell(c.row, c.col), 1)), c.want)
            << c.row << "," << c.col;
}

TEST_F(GridTest, NeighboursStayInsideTheBuiltLattice) {
    // A size beyond the lattice (the reader refuses such a level) never reaches past its cells.
    Builder().maxRows = 80;
    Builder().maxCols = 12;
    // Column 11 and row 71 would pass the enlarged level size but do not exist, so four cells
    // remain.
    Cells bottom = Positions(Builder().GetSquaresAround(Cell(70, 10), 1));
    EXPECT_EQ(bottom, (Cells{{69, 9}, {69, 10}, {70, 9}, {70, 10}}));
    EXPECT_EQ(Builder().GetSquare(90, 20), &Cell(70, 10));
    for (auto [row, col] : Positions(Builder().GetSquaresAround(Cell(70, 0), 3)))
        EXPECT_TRUE(row >= 67 && row <= 70 && col >= 0 && col <= 3) << row << "," << col;
}

TEST_F(GridTest, RadiusTwoHoldsEachCellOnce) {
    auto cells = Builder().GetSquaresAround(Cell(3, 5), 2);
    std::set<Square*> unique(cells.begin(), cells.end());
    EXPECT_EQ(unique.size(), cells.size());
    // The cell, 6 around it and 12 around those: 1 + 6 + 12 = 19.
    EXPECT_EQ(cells.size(), 19u);
    Cells positions = Positions(cells);
    for (auto far : Cells{{1, 4}, {1, 6}, {3, 3}, {3, 7}, {5, 4}, {5, 6}})
        EXPECT_NE(std::find(positions.begin(), positions.end(), far), positions.end())
            << far.first << "," << far.second;
}

TEST_F(GridTest, InitRangesLooksRightFromShiftedRows) {
    // From the shifted row 1 the range runs from column 4 to 4 + 2 = 6. From the unshifted row 2
    // below it reaches left instead, from 4 - 1 = 3 to 4.
    Builder().InitRanges(Cell(1, 4), 2);
    EXPECT_EQ(std::make_pair(Builder().firstCol, Builder().lastCol), std::make_pair(4, 6));
    Builder().InitRanges(Cell(2, 4), 1);
    EXPECT_EQ(std::make_pair(Builder().firstCol, Builder().lastCol), std::make_pair(3, 4));
}

TEST_F(GridTest, RectangleQueriesWithAndWithoutEmptyCells) {
    // Rows 0 and 1 are full; empty row 2 except column 1.
    Cell(2, 1).setBusy(Cell(0, 0).Busy());
    // Corners are given as column, row, and the walk starts at the second one: from row 1, column
    // 1 to row 2, column 3.
    Cells withEmpty = Positions(Builder().GetSquares({3, 2}, {1, 1}, true));
    EXPECT_EQ(withEmpty, (Cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
    Cells filled = Positions(Builder().GetSquares({3, 2}, {1, 1}, false));
    // Without empty cells, (2, 2) is replaced by the filled (2, 1) beside it, while (2, 3) is
    // still listed. The list keeps its length of six and may name a cell twice.
    EXPECT_EQ(filled, (Cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 1}, {2, 3}}));
    Cells backwards = Positions(Builder().GetSquares({0, 0}, {1, 1}, true));
    EXPECT_EQ(backwards, (Cells{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
    // Column 40 becomes 11, one past the last column, so the walk takes two steps, 10 and 11, and
    // both end at column 10.
    Cells clamped = Positions(Builder().GetSquares({40, 0}, {10, 0}, true));
    EXPECT_EQ(clamped, (Cells{{0, 10}, {0, 10}})) << "the far corner is clamped to the column count";
}

TEST_F(GridTest, OnlyRowZeroCanReceiveAtFirstAndAreasFollowTheBubbles) {
    EXPECT_TRUE(AreaOn(0, 4));
    EXPECT_FALSE(AreaOn(1, 4));
    EXPECT_FALSE(AreaOn(5, 4));
    Builder().EnableGridCollidersAroundSquare(Cell(4, 4));
    for (auto [r, c] : Cells{{3, 3}, {3, 4}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}})
        EXPECT_TRUE(AreaOn(r, c));
    EXPECT_FALSE(AreaOn(4, 6));
    // Fills one cell of the ring just enabled, so that disabling the same ring shows the
    // difference between empty and occupied cells.
    Cell(4, 5).setBusy(Cell(0, 0).Busy());
    Builder().DisableGridCollidersAroundSquare(Cell(4, 4));
    EXPECT_FALSE(AreaOn(4, 4));
    EXPECT_TRUE(AreaOn(4, 5)) << "a cell holding a bubble keeps its area";
    Cell(6, 6).EnableMeshesAround();
    EXPECT_TRUE(AreaOn(7, 6));
    Builder().EnableGridColliders();
    // Row 70 lies beyond the level's 14 rows, so this switches on the whole lattice.
    EXPECT_TRUE(AreaOn(70, 10));
    Builder().OffGridColliders();
    EXPECT_FALSE(AreaOn(70, 10));
    EXPECT_TRUE(AreaOn(0, 10));
}

TEST_F(GridTest, PlacingABubbleLinksItAndWidensEdgeAreas) {
    Ball* edge = Cell(0, 10).Busy();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->square.Get(), &Cell(0, 10));
    // Edge areas grow towards the outside: 0.2 + 0.5 reaches 0.7 outwards, while the inner side
    // stays at 0.3, close to the 0.325 of an ordinary area. The left edge mirrors this with -0.2.
    EXPECT_EQ(edge->boxCollider()->offset(), (engine::Vector2{0.2f, 0}));
    EXPECT_FLOAT_EQ(edge->boxCollider()->size().x, 1.0f);
    Ball* shiftedEdge = Cell(1, 0).Busy();
    EXPECT_EQ(shiftedEdge->boxCollider()->offset(), (engine::Vector2{-0.2f, 0}));
    Ball* inner = Cell(0, 5).Busy();
    EXPECT_FLOAT_EQ(inner->boxCollider()->size().x, 0.65f);

    Ball* unsorted = Cell(1, 5).Busy();
    unsorted->NotSorting = true;
    // Afterwards cell (6, 5) names the bubble while the bubble still names (1, 5), so the link
    // holds in one direction only.
    Cell(6, 5).setBusy(unsorted);
    EXPECT_EQ(Cell(6, 5).Busy(), unsorted);
    EXPECT_EQ(unsorted->square.Get(), &Cell(1, 5)) << "NotSorting leaves the bubble's own cell alone";
}

TEST_F(GridTest, BounceFromSwapsTwoOccupiedCells) {
    Ball* a = Cell(0, 2).Busy();
    Ball* b = Cell(0, 3).Busy();
    Cell(0, 2).BounceFrom(Cell(0, 3).gameObject());
    EXPECT_EQ(Cell(0, 2).Busy(), b);
    EXPECT_EQ(Cell(0, 3).Busy(), a);
    Cell(0, 2).BounceFrom(Cell(5, 5).gameObject());
    EXPECT_EQ(Cell(0, 2).Busy(), b) << "an empty partner changes nothing";
}

TEST_F(GridTest, AnEmptyCellTakesABubbleTouchingIt) {
    Square& cell = Cell(0, 4);
    Ball* moving = cell.Busy();
    // Empties the cell without moving the bubble, which stays at the cell's position and overlaps
    // its area.
    cell.setBusy(nullptr);
    // Resting areas never touch each other; a bubble with a body (one on the move) does.
    moving->gameObject().AddComponent<engine::Rigidbody2D>().setGravityScale(0);
    // With gravity off the bubble does not fall away while these frames report the contact.
    world.RunFrames(3);
    EXPECT_EQ(cell.Busy(), moving);
}

} // namespace
