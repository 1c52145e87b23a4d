/*
 * Opens short level texts in the real game scene and checks the board that comes out: which cell
 * holds which bubble, what counts for the goal, and where the board comes to rest. Open builds the
 * board within its first frame, so contents can be checked right away, while tests about the
 * resting height first call RunUntilBoardStill because the board slides after loading. Colours and
 * catalogue entries come from the fixture's own small catalogue, and the palette is read from the
 * static LevelData::colorsDict, which opening a level fills.
 */
#include <algorithm>
#include <set>

#include "board/GameWorldFixture.h"
#include "platform/Collider2D.h"

using namespace gameworld;

namespace {

class BoardTest : public GameWorld {};

TEST_F(BoardTest, BubblesLandInTheirCells) {
    // Rows may be shorter than eleven entries: row 1 ends at column 5 and row 2 at column 0, and
    // the cells after them stay empty. Index 7 is the red cub, hence RED at column 10.
    Open(Level(2, 3, "1 2 3 0 0 0 0 0 0 0 7\n0 0 0 0 0 1\n2\n"));
    struct Case {
        int row, col;
        ItemColor color;
    };
    for (Case c : {Case{0, 0, ItemColor::BLUE}, Case{0, 1, ItemColor::GREEN}, Case{0, 2, ItemColor::RED},
                   Case{0, 10, ItemColor::RED}, Case{1, 5, ItemColor::BLUE}, Case{2, 0, ItemColor::GREEN}}) {
        Ball* bubble = Cell(c.row, c.col).Busy();
        ASSERT_NE(bubble, nullptr) << c.row << "," << c.col;
        EXPECT_EQ(bubble->itemKind()->color, c.color);
        EXPECT_EQ(bubble->transform().position(), Cell(c.row, c.col).transform().position());
        EXPECT_FALSE(bubble->enabled()) << "board bubbles rest";
        EXPECT_EQ(bubble->gameObject().layer(), 9);
    }
    EXPECT_EQ(Cell(0, 3).Busy(), nullptr);
    EXPECT_EQ(Bubbles().size(), 6u);
    EXPECT_TRUE(Cell(0, 10).Busy()->isTarget) << "the cub counts for the goal";
    EXPECT_FALSE(Cell(0, 0).Busy()->isTarget);
}

// A cell's name ends in the count of shown "Mesh" objects once it is made: the board's cells
// are numbered on from whatever carried the tag before them, rows added later included.
TEST_F(BoardTest, CellsAreNumberedInTheOrderTheyAreMade) {
    Open(Level(2, 3, "1 2 3 7\n"));
    creatorBall& board = *creatorBall::Instance();
    // Reads the trailing digits, so "mesh12" gives 12 and a name without any gives 0. For a name
    // of digits only, npos + 1 wraps to 0 and the whole name is read.
    auto number = [](const Square& cell) {
        const std::string& name = cell.gameObject().name();
        size_t digits = name.find_last_not_of("0123456789") + 1;
        return digits < name.size() ? std::stoul(name.substr(digits)) : 0ul;
    };
    size_t before = board.squares.size();
    // Objects that carry the tag without being cells shift the numbering: with 2 of them, cell 0
    // would have to be number 3.
    size_t others = world.FindGameObjectsWithTag("Mesh").size() - before;
    board.AddMesh();
    ASSERT_EQ(board.squares.size(), before + creatorBall::columns);
    for (size_t i = 0; i < board.squares.size(); ++i)
        ASSERT_EQ(number(*board.squares[i]), others + i + 1) << "cell " << i;
}

TEST_F(BoardTest, TopLevelsMarkTheEmptyTopCellsWithStars) {
    // Row 0 has zeros at columns 2 and 10, which gives the two stars expected below.
    Open(Level(0, 2, "1 1 0 1 1 1 1 1 1 1 0\n1\n"));
    auto stars = world.FindGameObjectsWithTag("Untagged");
    auto count = std::count_if(stars.begin(), stars.end(),
                               [](engine::GameObject* o) { return o->name() == "Prefabs/TargetStar"; });
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(Cell(0, 0).Busy()->isTarget) << "row 0 of a Top level is the goal";
    EXPECT_FALSE(Cell(1, 0).Busy()->isTarget);
}

TEST_F(BoardTest, RoundBoardsStartSixRowsDown) {
    // The first text row lands in board row 6, so its third entry is found at (6, 2) and the 2 of
    // the next row at (7, 1).
    Open(Level(1, 2, "0 0 1\n0 2 0 0 0 " + std::to_string(kCentre) + "\n"));
    EXPECT_EQ(Cell(6, 2).Busy()->itemKind()->color, ItemColor::BLUE);
    EXPECT_EQ(Cell(7, 1).Busy()->itemKind()->color, ItemColor::GREEN);
    EXPECT_EQ(Cell(0, 2).Busy(), nullptr);
    EXPECT_EQ(Status(), GameState::PrePlayBanner);
    EXPECT_FLOAT_EQ(world.Find("-Meshes")->transform().position().y, 3.0f);
    EXPECT_TRUE(Cell(5, 5).boxCollider->enabled()) << "a round board keeps every area";
}

TEST_F(BoardTest, RandomEntriesTakePaletteColours) {
    Open(Level(2, 4, Rows(2, kAnySimple) + Rows(1, kAnyFire) + "1 2 3 7\n"));
    std::vector<ItemColor> palette;
    for (const auto& [key, color] : LevelData::colorsDict)
        palette.push_back(color);
    // The default COLOR LIMIT of 3 in Level decides the palette size.
    ASSERT_EQ(palette.size(), 3u);
    std::set<ItemColor> seen;
    // Only the random rows 0 to 2 are checked; row 3 holds fixed entries, including a cub that
    // must not be judged by these rules.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 11; ++c) {
            const ItemKind& kind = *Cell(r, c).Busy()->itemKind();
            EXPECT_NE(std::find(palette.begin(), palette.end(), kind.color), palette.end());
            seen.insert(kind.color);
            if (r < 2) {
                EXPECT_EQ(kind.itemType, ItemTypes::Simple);
                EXPECT_EQ(kind.spriteName, "ball_" + std::string(kind.color == ItemColor::BLUE    ? "blue"
                                                                 : kind.color == ItemColor::GREEN ? "green"
                                                                 : kind.color == ItemColor::RED   ? "red"
                                                                                                : "yellow"));
            } else {
                EXPECT_EQ(kind.itemType, ItemTypes::Extra) << "a random power-up keeps its kind";
                EXPECT_EQ(Cell(r, c).Busy()->PowerUp(), Powerups::FIRE);
            }
        }
    EXPECT_GT(seen.size(), 1u) << "33 draws from three colours";
}

TEST_F(BoardTest, ATallBoardIsLiftedUntilItsLowestBubbleSitsAtZeroPointTwo) {
    Open(Level(2, 20, Rows(19, kBlue) + Rows(1, kCub)));
    RunUntilBoardStill();
    // Starts above any expected height, so a board without bubbles fails the check instead of
    // passing.
    float lowest = 100;
    for (Ball* b : Bubbles())
        lowest = std::min(lowest, b->transform().position().y);
    EXPECT_NEAR(lowest, 0.2f, 1e-3f);
    // The lattice of a small level ends at row 70, so 71 stands for exactly one added row.
    EXPECT_EQ(Builder().lastRow, 71) << "a bubble hanging too low adds a row";
}

TEST_F(BoardTest, AShortBoardComesDownUntilTheTopBorderShows) {
    Open(Level(2, 4, Rows(3, kRed) + Rows(1, kCub)));
    float before = TopBorderY();
    // The border has to start above 6.0, or the test would pass without the board having moved.
    ASSERT_GT(before, 6.0f);
    RunUntilBoardStill();
    EXPECT_LE(TopBorderY(), 6.0f);
    EXPECT_GT(TopBorderY(), 5.9f) << "the move stops as soon as the border reaches 6.0";
    EXPECT_EQ(Status(), GameState::Playing);
    EXPECT_TRUE(log.Has("GameState: PrePlayBanner") || log.Has("GameState: Playing"));
}

TEST_F(BoardTest, ABoardInViewWithNothingTooLowStaysPut) {
    Open(Level(2, 4, Rows(3, kRed) + Rows(1, kCub)));
    RunUntilBoardStill();
    engine::GameObject& meshes = *world.Find("-Meshes");
    // The border settled at or just below 6.0, so a further 1.2 down brings it to about 4.8, well
    // inside the view.
    meshes.transform().Translate({0, -1.2f, 0});
    ASSERT_LE(TopBorderY(), 5.0f);
    engine::Vector3 before = meshes.transform().position();
    // The move is started by hand, since the one that ran on loading has already finished.
    Builder().StartCoroutine(Builder().MoveUpDownCor(true));
    RunUntilBoardStill();
    EXPECT_EQ(meshes.transform().position(), before);
    EXPECT_FALSE(Builder().levelMoving);
}

TEST_F(BoardTest, GetRandomColorDrawsFromThePalette) {
    // Two colours keep the palette small enough for 50 draws to meet each of them, as the
    // comparison of whole sets requires.
    Open(Level(2, 1, "1 7\n", 30, 2));
    std::set<ItemColor> drawn;
    for (int i = 0; i < 50; ++i)
        drawn.insert(Builder().GetRandomColor());
    std::set<ItemColor> palette;
    for (const auto& [key, color] : LevelData::colorsDict)
        palette.insert(color);
    EXPECT_EQ(drawn, palette);
    // Red has two entries in the fixture's catalogue, ball_red and cub_red, and the plain bubble
    // has to be the answer. Orange has none, which gives null.
    EXPECT_EQ(creatorBall::GetItemKindByColor(ItemColor::RED)->spriteName, "ball_red");
    EXPECT_EQ(creatorBall::GetItemKindByColor(ItemColor::ORANGE), nullptr);
}

} // namespace
