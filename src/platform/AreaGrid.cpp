/*
 * Keeps each area's index in the grid cells its widened box covers, or in outside_ when the box
 * does not fit the grid. Add, Remove and NoteMoved just queue work; Refresh carries it out and
 * must run before a walk. An area holds its entry's index in gridEntry_, and freed entries are
 * reused.
 */
#include "platform/AreaGrid.h"

#include <utility>

#include <box2d/b2_fixture.h>

#include "platform/Collider2D.h"

namespace engine {

namespace {

// Fills the gap with the last element, so the list's order is not kept.
void Erase(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

} // namespace

AreaGrid::AreaGrid() : cells_(static_cast<std::size_t>(kColumns * kRows)) {}

void AreaGrid::Add(Collider2D& area) {
    int index;
    if (free_.empty()) {
        index = static_cast<int>(entries_.size());
        entries_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Taken after emplace_back, which may move the entries.
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry = Entry{};
    entry.area = &area;
    area.gridEntry_ = index;
    NoteMoved(area);
}

void AreaGrid::Remove(Collider2D& area) {
    // Resetting to -1 makes a second Remove, or a later NoteMoved, do nothing.
    int index = std::exchange(area.gridEntry_, -1);
    if (index < 0) return;
    // Left in its cells until the next refresh, so that a walk going on is not disturbed.
    entries_[static_cast<std::size_t>(index)].area = nullptr;
    removed_.push_back(index);
}

void AreaGrid::NoteMoved(Collider2D& area) {
    if (area.gridEntry_ < 0) return;
    Entry& entry = entries_[static_cast<std::size_t>(area.gridEntry_)];
    // The flag keeps an entry from being queued twice.
    if (std::exchange(entry.dirty, true)) return;
    dirty_.push_back(area.gridEntry_);
}

void AreaGrid::Refresh() {
    // Removals go first: clearing dirty here makes the loop below skip entries whose area is null.
    // A slot becomes free only once no cell lists it.
    for (int index : removed_) {
        Unplace(index);
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        entry.dirty = false;
        free_.push_back(index);
    }
    removed_.clear();
    for (int index : dirty_) {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        if (!entry.dirty) continue; // went since (its slot may serve another by now)
        entry.dirty = false;
        Place(index);
    }
    dirty_.clear();
}

// Needs the area's fixture to exist. The grid spans x from -18 to 18, so a box from x 0 to 1
// widens to -0.02 to 1.02 and covers columns 23 to 25.
void AreaGrid::Place(int index) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    const b2AABB& box = entry.area->fixture()->GetAABB(0);
    float left = box.lowerBound.x - kMargin, right = box.upperBound.x + kMargin;
    float bottom = box.lowerBound.y - kMargin, top = box.upperBound.y + kMargin;
    // Written so that a broken (NaN) box counts as outside.
    bool inside = left >= kLeft && bottom >= kBottom && right < kLeft + kColumns * kCell &&
                  top < kBottom + kRows * kCell;
    Entry wanted = entry;
    wanted.outside = !inside;
    if (inside) {
        wanted.lowX = IndexOf(left, kLeft, kColumns);
        wanted.highX = IndexOf(right, kLeft, kColumns);
        wanted.lowY = IndexOf(bottom, kBottom, kRows);
        wanted.highY = IndexOf(top, kBottom, kRows);
    }
    // A new or unplaced entry has lowX 0 and highX -1, an empty range; it must not pass for one
    // already in place.
    bool placed = entry.outside || entry.lowX <= entry.highX;
    if (placed && wanted.outside == entry.outside &&
        (entry.outside || (wanted.lowX == entry.lowX && wanted.highX == entry.highX &&
                           wanted.lowY == entry.lowY && wanted.highY == entry.highY)))
        return;
    // Must come before the assignment, since it reads the old range to find the cells to clear.
    Unplace(index);
    entry = wanted;
    if (entry.outside) {
        outside_.push_back(index);
        return;
    }
    for (int y = entry.lowY; y <= entry.highY; ++y)
        for (int x = entry.lowX; x <= entry.highX; ++x)
            Cell(x, y).push_back(index);
}

void AreaGrid::Unplace(int index) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.outside) {
        Erase(outside_, index);
    } else {
        for (int y = entry.lowY; y <= entry.highY; ++y)
            for (int x = entry.lowX; x <= entry.highX; ++x)
                Erase(Cell(x, y), index);
    }
    // Leaves an empty range, so unplacing again touches no cell.
    entry.outside = false;
    entry.lowX = entry.lowY = 0;
    entry.highX = entry.highY = -1;
}

} // namespace engine
