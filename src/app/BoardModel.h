#pragma once
// A snapshot of the board for planning shots: what each cell holds and which cells touch.
// It answers "if a bubble of this colour settled here, what would pop, what would fall and how
// much of the goal it reaches" (cubs freed, top-row cells cleared, bubbles off a round board).

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "board/ItemKind.h"
#include "board/creatorBall.h"

class BoardModel {
public:
    /// The cells next to one cell: at most six, kept in the cell (no list of its own to allocate).
    struct Neighbours {
        std::array<int, 6> at{};
        int count = 0;
        const int* begin() const { return at.data(); }
        const int* end() const { return at.data() + count; }
        bool operator==(const Neighbours& other) const {
            return std::equal(begin(), end(), other.begin(), other.end());
        }
    };
    /// The most cells a model holds: the board's rows and one below them.
    static constexpr int kMaxCells = (creatorBall::rows + 1) * creatorBall::columns;

    struct Cell {
        int row = 0, col = 0;
        bool occupied = false;
        ItemColor color = ItemColor::BLUE;
        ItemTypes type = ItemTypes::Simple;
        /// Counts for the level's goal when it leaves the board (a cub, a Top level's top-row bubble).
        bool goal = false;
        Neighbours neighbours;
        bool operator==(const Cell&) const = default;
    };
    struct Outcome {
        int groupSize = 0;
        int popped = 0;
        int fallen = 0;
        /// Goal cells that pop or fall.
        int goalsReached = 0;
        /// Same-coloured bubbles next to the landing cell.
        int sameColourNeighbours = 0;
    };

    /// The board as the builder holds it now (rows of the level only).
    static BoardModel Capture(const creatorBall& board);
    /// A board of `rows` × 11 with the game's neighbour rule (odd rows shifted), for tests; at
    /// most the board's rows and one. A round board hangs from its centre (a Rotation cell), any
    /// other from its top row.
    static BoardModel Empty(int rows, bool round = false);

    /// What a bubble of `colour` settling in cell `index` would do; nothing when the cell is taken.
    Outcome Evaluate(int index, ItemColor colour) const;
    int Index(int row, int col) const;
    const std::vector<Cell>& cells() const { return cells_; }
    std::vector<Cell>& cells() {
        base_.reset();
        return cells_;
    }
    /// Goal cells still on the board.
    int GoalsLeft() const;
    /// Distance in steps from cell `index` to the nearest goal cell; a large number when none.
    int StepsToNearestGoal(int index) const;

    /// The same cells holding the same, with the same anchor.
    bool operator==(const BoardModel& other) const {
        return cells_ == other.cells_ && rows_ == other.rows_ && round_ == other.round_;
    }

private:
    using Cells = std::bitset<kMaxCells>;
    /// Marks the same-coloured group around `start` (a bubble of `colour`) among the taken
    /// cells in `group`; returns its size.
    int Group(const Cells& occupied, int start, ItemColor colour, Cells& group) const;
    /// The taken cells that still hang from the anchor.
    Cells Anchored(const Cells& occupied) const;
    /// The taken cells that hang from nothing with a bubble added at `index` and nothing popped.
    Cells LooseWith(int index) const;
    /// What every landing on this board starts from, worked out at the first question.
    struct Base {
        Cells occupied;
        /// Taken cells that hang from nothing already.
        Cells loose;
        Cells goals;
        /// Steps from each cell to the nearest goal cell.
        std::array<int, kMaxCells> steps;
    };
    const Base& base() const;
    bool IsAnchor(const Cell& c) const { return round_ ? c.type == ItemTypes::Rotation : c.row == 0; }

    std::vector<Cell> cells_;
    int rows_ = 0;
    bool round_ = false;
    mutable std::optional<Base> base_;
};
