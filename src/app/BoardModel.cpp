#include "app/BoardModel.h"

#include <algorithm>

#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "shooting/Ball.h"

namespace {

constexpr int kColumns = creatorBall::columns;

bool Groupable(ItemTypes type) {
    return type == ItemTypes::Simple || type == ItemTypes::Cub;
}

bool Matchable(ItemColor c) {
    return c != ItemColor::random && c != ItemColor::Unbreakable;
}

// The board's neighbour rule: same row left and right; the two cells below and above lean
// right on shifted (odd) rows and left on even rows.
std::vector<int> NeighboursOf(int row, int col, int rows) {
    std::vector<int> out;
    int lean = row % 2 == 1 ? 0 : -1;
    const int candidates[6][2] = {{row, col - 1},        {row, col + 1},
                                  {row - 1, col + lean}, {row - 1, col + lean + 1},
                                  {row + 1, col + lean}, {row + 1, col + lean + 1}};
    for (const auto& rc : candidates)
        if (rc[0] >= 0 && rc[0] < rows && rc[1] >= 0 && rc[1] < kColumns)
            out.push_back(rc[0] * kColumns + rc[1]);
    return out;
}

} // namespace

BoardModel BoardModel::Empty(int rows, bool round) {
    BoardModel model;
    model.rows_ = rows;
    model.round_ = round;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            Cell cell;
            cell.row = r;
            cell.col = c;
            cell.neighbours = NeighboursOf(r, c, rows);
            model.cells_.push_back(cell);
        }
    return model;
}

BoardModel BoardModel::Capture(const creatorBall& board) {
    int rows = 0;
    for (const auto& sq : board.squares)
        if (sq && sq->Busy() && !sq->Busy()->Destroyed()) rows = std::max(rows, sq->row + 1);
    // Room for the bubble that lands below the lowest row.
    BoardModel model =
        Empty(std::min(rows + 2, creatorBall::rows + 1), LevelData::GetTarget() == TargetType::Round);
    for (const auto& sq : board.squares) {
        if (!sq || sq->row >= model.rows_ || sq->col >= kColumns) continue;
        Ball* ball = sq->Busy();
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

std::vector<int> BoardModel::Group(const std::vector<bool>& occupied, int start, ItemColor colour) const {
    std::vector<int> group{start};
    std::vector<bool> seen(cells_.size(), false);
    seen[static_cast<size_t>(start)] = true;
    for (size_t i = 0; i < group.size(); ++i)
        for (int n : cells_[static_cast<size_t>(group[i])].neighbours) {
            const Cell& cell = cells_[static_cast<size_t>(n)];
            if (seen[static_cast<size_t>(n)] || !occupied[static_cast<size_t>(n)] || !Groupable(cell.type) ||
                cell.color != colour)
                continue;
            seen[static_cast<size_t>(n)] = true;
            group.push_back(n);
        }
    return group;
}

std::vector<bool> BoardModel::Anchored(const std::vector<bool>& occupied) const {
    std::vector<bool> anchored(cells_.size(), false);
    // Cells still to spread from; the order does not matter, only what is reached.
    std::vector<int> open;
    open.reserve(cells_.size());
    // A round board hangs from its centre, any other from its top row.
    auto anchor = [this](const Cell& c) { return round_ ? c.type == ItemTypes::Rotation : c.row == 0; };
    for (size_t i = 0; i < cells_.size(); ++i)
        if (occupied[i] && anchor(cells_[i])) {
            anchored[i] = true;
            open.push_back(static_cast<int>(i));
        }
    while (!open.empty()) {
        int i = open.back();
        open.pop_back();
        for (int n : cells_[static_cast<size_t>(i)].neighbours)
            if (occupied[static_cast<size_t>(n)] && !anchored[static_cast<size_t>(n)]) {
                anchored[static_cast<size_t>(n)] = true;
                open.push_back(n);
            }
    }
    return anchored;
}

BoardModel::Outcome BoardModel::Evaluate(int index, ItemColor colour) const {
    Outcome out;
    if (index < 0 || index >= static_cast<int>(cells_.size()) || cells_[static_cast<size_t>(index)].occupied)
        return out;
    // The cells stay as they are; only which of them are taken changes as the shot plays out. The
    // landing cell was empty, so it holds a plain bubble of `colour` and no goal.
    std::vector<bool> occupied(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i)
        occupied[i] = cells_[i].occupied;
    occupied[static_cast<size_t>(index)] = true;
    for (int n : cells_[static_cast<size_t>(index)].neighbours) {
        const Cell& c = cells_[static_cast<size_t>(n)];
        if (c.occupied && Groupable(c.type) && c.color == colour) ++out.sameColourNeighbours;
    }
    if (!Matchable(colour)) return out;
    std::vector<int> group = Group(occupied, index, colour);
    out.groupSize = static_cast<int>(group.size());
    if (out.groupSize >= 3) {
        for (int g : group) {
            out.goalsReached += cells_[static_cast<size_t>(g)].goal ? 1 : 0;
            occupied[static_cast<size_t>(g)] = false;
        }
        out.popped = out.groupSize;
    }
    std::vector<bool> anchored = Anchored(occupied);
    for (size_t i = 0; i < cells_.size(); ++i)
        if (occupied[i] && !anchored[i]) {
            ++out.fallen;
            out.goalsReached += cells_[i].goal ? 1 : 0;
        }
    return out;
}

int BoardModel::GoalsLeft() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.occupied && c.goal; }));
}

int BoardModel::StepsToNearestGoal(int index) const {
    std::vector<int> distance(cells_.size(), -1);
    // Breadth first, so the first goal met is a nearest one.
    std::vector<int> open;
    open.reserve(cells_.size());
    open.push_back(index);
    distance[static_cast<size_t>(index)] = 0;
    for (size_t next = 0; next < open.size(); ++next) {
        int i = open[next];
        const Cell& c = cells_[static_cast<size_t>(i)];
        if (c.occupied && c.goal) return distance[static_cast<size_t>(i)];
        for (int n : c.neighbours)
            if (distance[static_cast<size_t>(n)] < 0) {
                distance[static_cast<size_t>(n)] = distance[static_cast<size_t>(i)] + 1;
                open.push_back(n);
            }
    }
    return 1000;
}
