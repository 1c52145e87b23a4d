// The autoplay's board model: what a settled bubble would pop and drop.

#include <gtest/gtest.h>

#include "app/BoardModel.h"

namespace {

void Put(BoardModel& m, int row, int col, ItemColor color, ItemTypes type = ItemTypes::Simple) {
    auto& cell = m.cells()[static_cast<size_t>(m.Index(row, col))];
    cell.occupied = true;
    cell.color = color;
    cell.type = type;
    cell.goal = type == ItemTypes::Cub;
}

} // namespace

TEST(BoardModelTest, NeighboursFollowTheShiftedRows) {
    BoardModel m = BoardModel::Empty(3);
    auto around = [&](int r, int c) {
        const BoardModel::Neighbours& n = m.cells()[static_cast<size_t>(m.Index(r, c))].neighbours;
        return std::vector<int>(n.begin(), n.end());
    };
    EXPECT_EQ(around(0, 0), (std::vector<int>{m.Index(0, 1), m.Index(1, 0)}));
    EXPECT_EQ(around(1, 10), (std::vector<int>{m.Index(1, 9), m.Index(0, 10), m.Index(2, 10)}));
}

TEST(BoardModelTest, ThreeOfAColourPopAndWhatHungFromThemFalls) {
    BoardModel m = BoardModel::Empty(4);
    Put(m, 0, 0, ItemColor::RED);
    Put(m, 0, 1, ItemColor::RED);
    Put(m, 0, 5, ItemColor::BLUE);
    Put(m, 1, 0, ItemColor::GREEN);                  // hangs only from the reds
    Put(m, 2, 0, ItemColor::YELLOW, ItemTypes::Cub); // hangs from the green
    BoardModel::Outcome pop = m.Evaluate(m.Index(0, 2), ItemColor::RED);
    EXPECT_EQ(pop.groupSize, 3);
    EXPECT_EQ(pop.popped, 3);
    EXPECT_EQ(pop.fallen, 2);
    EXPECT_EQ(pop.goalsReached, 1);
    EXPECT_EQ(pop.sameColourNeighbours, 1);

    BoardModel::Outcome miss = m.Evaluate(m.Index(0, 4), ItemColor::RED);
    EXPECT_EQ(miss.popped, 0);
    EXPECT_EQ(miss.fallen, 0);
    EXPECT_EQ(m.Evaluate(m.Index(0, 0), ItemColor::RED).groupSize, 0) << "a taken cell holds no landing";
    EXPECT_EQ(m.GoalsLeft(), 1);
    EXPECT_EQ(m.StepsToNearestGoal(m.Index(0, 0)), 2);
}

TEST(BoardModelTest, ARoundBoardHangsFromItsCentreNotFromItsTopRow) {
    BoardModel m = BoardModel::Empty(6, true);
    Put(m, 3, 5, ItemColor::Unbreakable, ItemTypes::Rotation);
    Put(m, 3, 4, ItemColor::RED);
    Put(m, 3, 3, ItemColor::RED);
    Put(m, 0, 4, ItemColor::BLUE);  // top row, touching nothing
    Put(m, 2, 3, ItemColor::GREEN); // hangs only from the reds
    BoardModel::Outcome pop = m.Evaluate(m.Index(3, 2), ItemColor::RED);
    EXPECT_EQ(pop.popped, 3);
    EXPECT_EQ(pop.fallen, 2) << "the top-row bubble and the green hang from no centre";
    BoardModel::Outcome miss = m.Evaluate(m.Index(3, 6), ItemColor::BLUE);
    EXPECT_EQ(miss.fallen, 1) << "only the loose top-row bubble";
}

// Bubbles that already hang from nothing (a loose pair, one of them a cub) fall with any shot
// unless the new bubble holds them up: it must hang itself (top row, or touching what hangs) and
// touch them.
TEST(BoardModelTest, ALandingHoldsUpLooseBubblesOnlyWhenItHangsAndTouchesThem) {
    BoardModel m = BoardModel::Empty(5);
    Put(m, 0, 0, ItemColor::RED);
    Put(m, 1, 0, ItemColor::RED);
    Put(m, 1, 5, ItemColor::GREEN);                // loose: nothing above it
    Put(m, 2, 5, ItemColor::BLUE, ItemTypes::Cub); // hangs only from the green
    struct Case {
        int row, col;
        ItemColor colour;
        int fallen, goals;
        const char* why;
    };
    for (Case c :
         {Case{0, 5, ItemColor::YELLOW, 0, 0, "a top-row bubble above the green holds both"},
          Case{0, 8, ItemColor::YELLOW, 2, 1, "a top-row bubble elsewhere holds nothing"},
          Case{2, 4, ItemColor::YELLOW, 3, 1, "touching them but hanging from nothing: all three fall"},
          Case{3, 5, ItemColor::BLUE, 3, 1, "two blues do not pop: the pair falls with the new one"},
          Case{2, 1, ItemColor::YELLOW, 2, 1, "hanging from the reds, away from the pair"}}) {
        BoardModel::Outcome o = m.Evaluate(m.Index(c.row, c.col), c.colour);
        EXPECT_EQ(o.popped, 0) << c.why;
        EXPECT_EQ(o.fallen, c.fallen) << c.why;
        EXPECT_EQ(o.goalsReached, c.goals) << c.why;
    }
    EXPECT_EQ(m.StepsToNearestGoal(m.Index(0, 5)), 2);
    EXPECT_EQ(m.StepsToNearestGoal(m.Index(4, 0)), 6) << "two rows up gain one column";
}
