/*
 * Predicts what a shot does on a copy of the board, without touching the game's objects. Capture
 * fills the grid that Empty lays out, and Evaluate plays one landing on it with bitsets of taken
 * cells: Group finds the matching bubbles, then Anchored or LooseWith finds what falls. What does
 * not depend on the landing is computed once by base() and kept until the non-const cells() drops
 * it. Code that edits cells after a question must therefore fetch them through cells() again, or
 * answers come from the old board.
 */
#include "app/BoardModel.h"

#include <algorithm>

#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "shooting/Ball.h"

namespace {

constexpr int kColumns = creatorBall::columns;

// Only these two types join a colour group; other types neither pop with it nor pass it on,
// whatever their colour.
bool Groupable(ItemTypes type) {
    return type == ItemTypes::Simple || type == ItemTypes::Cub;
}

bool Matchable(ItemColor c) {
    return c != ItemColor::random && c != ItemColor::Unbreakable;
}

// The board's neighbour rule: same row left and right; the two cells below and above lean
// right on shifted (odd) rows and left on even rows.
BoardModel::Neighbours NeighboursOf(int row, int col, int rows) {
    BoardModel::Neighbours out;
    // For column 3, an even row touches columns 2 and 3 above and below, an odd row columns 3 and
    // 4.
    int lean = row % 2 == 1 ? 0 : -1;
    const int candidates[6][2] = {{row, col - 1},        {row, col + 1},
                                  {row - 1, col + lean}, {row - 1, col + lean + 1},
                                  {row + 1, col + lean}, {row + 1, col + lean + 1}};
    // Edge cells keep fewer than six: cell (0, 0) keeps only (0, 1) and (1, 0), stored as indices
    // 1 and kColumns.
    for (const auto& rc : candidates)
        if (rc[0] >= 0 && rc[0] < rows && rc[1] >= 0 && rc[1] < kColumns)
            out.at[static_cast<size_t>(out.count++)] = rc[0] * kColumns + rc[1];
    return out;
}

} // namespace

BoardModel BoardModel::Empty(int rows, bool round) {
    BoardModel model;
    // The bitsets and work arrays have kMaxCells places, so the row count is capped to keep every
    // index inside them.
    rows = std::clamp(rows, 0, kMaxCells / kColumns);
    model.rows_ = rows;
    model.cells_.reserve(static_cast<size_t>(rows * kColumns));
    model.round_ = round;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            Cell cell;
            cell.row = r;
            cell.col = c;
            cell.neighbours = NeighboursOf(r, c, rows);
            // Pushed row by row, so a cell's place in the list equals Index(row, col), which the
            // neighbour indices rely on.
            model.cells_.push_back(cell);
        }
    return model;
}

BoardModel BoardModel::Capture(const creatorBall& board) {
    int rows = 0;
    // Finds one past the lowest row in use. With the lowest bubble in row 5 this gives 6, and the
    // model gets rows 0 to 7 unless the cap is lower.
    for (const auto& sq : board.squares)
        if (sq && sq->Busy() && !sq->Busy()->Destroyed()) rows = std::max(rows, sq->row + 1);
    // Room for the bubble that lands below the lowest row.
    BoardModel model =
        Empty(std::min(rows + 2, creatorBall::rows + 1), LevelData::GetTarget() == TargetType::Round);
    for (const auto& sq : board.squares) {
        if (!sq || sq->row >= model.rows_ || sq->col >= kColumns) continue;
        Ball* ball = sq->Busy();
        // A skipped bubble leaves its cell empty, so the model treats that cell as free to land
        // in.
        if (!ball || ball->Destroyed() || ball->falling || !ball->itemKind()) continue;
        Cell& cell = model.cells_[static_cast<size_t>(model.Index(sq->row, sq->col))];
        cell.occupied = true;
        cell.color = ball->itemKind()->color;
        cell.type = ball->itemKind()->itemType;
        cell.goal = ball->isTarget;
    }
    return model;
}

int BoardModel::Index(int row, int col) const {
    return row * kColumns + col;
}

// Expects `group` empty on entry. The start cell is counted without a check of its type or colour,
// since the model still holds it as empty.
int BoardModel::Group(const Cells& occupied, int start, ItemColor colour, Cells& group) const {
    std::array<int, kMaxCells> members;
    int size = 0;
    members[static_cast<size_t>(size++)] = start;
    group.set(static_cast<size_t>(start));
    for (int i = 0; i < size; ++i)
        for (int n : cells_[static_cast<size_t>(members[static_cast<size_t>(i)])].neighbours) {
            const Cell& cell = cells_[static_cast<size_t>(n)];
            if (group[static_cast<size_t>(n)] || !occupied[static_cast<size_t>(n)] || !Groupable(cell.type) ||
                cell.color != colour)
                continue;
            // Marked when queued, not when visited, so a cell reached from two sides enters once
            // and `members` cannot overflow.
            group.set(static_cast<size_t>(n));
            members[static_cast<size_t>(size++)] = n;
        }
    return size;
}

// Floods out from the taken anchor cells through taken neighbours; colour and type play no part
// beyond the anchor test. With no anchor taken the result is empty, so everything counts as loose.
BoardModel::Cells BoardModel::Anchored(const Cells& occupied) const {
    Cells anchored;
    // Cells still to spread from; the order does not matter, only what is reached.
    std::array<int, kMaxCells> open;
    int openCount = 0;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (occupied[i] && IsAnchor(cells_[i])) {
            anchored.set(i);
            open[static_cast<size_t>(openCount++)] = static_cast<int>(i);
        }
    while (openCount > 0) {
        int i = open[static_cast<size_t>(--openCount)];
        for (int n : cells_[static_cast<size_t>(i)].neighbours)
            if (occupied[static_cast<size_t>(n)] && !anchored[static_cast<size_t>(n)]) {
                anchored.set(static_cast<size_t>(n));
                open[static_cast<size_t>(openCount++)] = n;
            }
    }
    return anchored;
}

const BoardModel::Base& BoardModel::base() const {
    if (base_) return *base_;
    Base& b = base_.emplace();
    for (size_t i = 0; i < cells_.size(); ++i) {
        b.occupied[i] = cells_[i].occupied;
        b.goals[i] = cells_[i].goal;
    }
    // Bubbles that hang from nothing before the shot are kept apart, because LooseWith starts from
    // them.
    b.loose = b.occupied & ~Anchored(b.occupied);
    // Breadth first from every goal at once: the steps from each cell to its nearest goal.
    b.steps.fill(-1);
    std::array<int, kMaxCells> open;
    int openCount = 0;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].occupied && cells_[i].goal) {
            b.steps[i] = 0;
            open[static_cast<size_t>(openCount++)] = static_cast<int>(i);
        }
    // Taken in the order added, unlike the other floods here: the first visit then gives the
    // smallest step count. The walk crosses empty cells too, so a goal two cells away across a gap
    // is at 2.
    for (int next = 0; next < openCount; ++next) {
        int i = open[static_cast<size_t>(next)];
        for (int n : cells_[static_cast<size_t>(i)].neighbours)
            if (b.steps[static_cast<size_t>(n)] < 0) {
                b.steps[static_cast<size_t>(n)] = b.steps[static_cast<size_t>(i)] + 1;
                open[static_cast<size_t>(openCount++)] = n;
            }
    }
    return b;
}

BoardModel::Outcome BoardModel::Evaluate(int index, ItemColor colour) const {
    Outcome out;
    // An index off the board or a taken cell yields an all-zero outcome.
    if (index < 0 || index >= static_cast<int>(cells_.size()) || cells_[static_cast<size_t>(index)].occupied)
        return out;
    // The cells stay as they are; only which of them are taken changes as the shot plays out. The
    // landing cell was empty, so it holds a plain bubble of `colour`.
    const Base& b = base();
    auto at = static_cast<size_t>(index);
    // Counted before the colour test below, so it is filled in even for a colour that cannot
    // match.
    for (int n : cells_[at].neighbours) {
        const Cell& c = cells_[static_cast<size_t>(n)];
        if (c.occupied && Groupable(c.type) && c.color == colour) ++out.sameColourNeighbours;
    }
    if (!Matchable(colour)) return out;
    Cells occupied = b.occupied;
    occupied.set(at);
    Cells group;
    // The size includes the new bubble: landing beside a connected pair of its colour gives 3 and
    // pops all three, beside a single one gives 2 and pops nothing.
    out.groupSize = Group(occupied, index, colour, group);
    Cells loose;
    if (out.groupSize >= 3) {
        out.popped = out.groupSize;
        out.goalsReached += static_cast<int>((group & b.goals).count());
        // The group must leave before the anchor search, or bubbles that hung only through it
        // would still count as held.
        occupied &= ~group;
        loose = occupied & ~Anchored(occupied);
    } else {
        loose = LooseWith(index);
    }
    // Includes bubbles that were loose before the shot, and the new bubble itself when it settles
    // without support.
    out.fallen = static_cast<int>(loose.count());
    out.goalsReached += static_cast<int>((loose & b.goals).count());
    return out;
}

// Gives what a full Anchored search would, but walks only the newly held cells. Valid only while
// no bubble is removed, since it never looks for lost support.
BoardModel::Cells BoardModel::LooseWith(int index) const {
    // Nothing pops: what hung before still hangs. The new bubble, and what hung from nothing
    // and touches it, hang now if it is an anchor or touches one that hangs.
    const Base& b = base();
    Cells loose = b.loose;
    auto at = static_cast<size_t>(index);
    loose.set(at);
    const Cell& landing = cells_[at];
    bool hangs = IsAnchor(landing);
    // A taken neighbour that is itself loose gives no support.
    for (int n : landing.neighbours)
        hangs = hangs || (b.occupied[static_cast<size_t>(n)] && !b.loose[static_cast<size_t>(n)]);
    if (!hangs) return loose;
    std::array<int, kMaxCells> open;
    int openCount = 0;
    open[static_cast<size_t>(openCount++)] = index;
    // Clearing a cell's loose bit also marks it as visited, so none is queued twice.
    loose.reset(at);
    while (openCount > 0) {
        int i = open[static_cast<size_t>(--openCount)];
        // The new bubble can join a loose cluster to the anchored part, so support spreads through
        // the whole cluster, not just the cells it touches.
        for (int n : cells_[static_cast<size_t>(i)].neighbours)
            if (loose[static_cast<size_t>(n)]) {
                loose.reset(static_cast<size_t>(n));
                open[static_cast<size_t>(openCount++)] = n;
            }
    }
    return loose;
}

int BoardModel::GoalsLeft() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.occupied && c.goal; }));
}

// The index must be a valid cell; it is not checked here. The stored -1 for "no goal reached"
// becomes 1000, so such a cell compares as far away rather than nearer than a goal at 0.
int BoardModel::StepsToNearestGoal(int index) const {
    int steps = base().steps[static_cast<size_t>(index)];
    return steps < 0 ? 1000 : steps;
}
