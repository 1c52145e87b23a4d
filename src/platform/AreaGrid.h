#pragma once
// A grid of square cells over the boxes of the live areas, so that a query looks only at the
// areas near it instead of walking Box2D's whole tree: an overlap at the cells under its box, a
// cast at the cells along its segment, nearest first, until they lie beyond what it still wants.
// It only finds candidates, each area by its Box2D box widened by a margin far above rounding;
// Box2D's own shape tests decide, so every answer is the one the tree walk gives.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

namespace engine {

class Collider2D;

class AreaGrid {
public:
    AreaGrid();

    /// The area has a fixture now; it is placed before the next query.
    void Add(Collider2D& area);
    void Remove(Collider2D& area);
    /// The area's box in Box2D may have changed; it is placed again before the next query.
    void NoteMoved(Collider2D& area);

    /// Places what came or moved and forgets what went; call before a walk.
    void Refresh();
    /// True during a walk (a query asked from inside one must not use the grid).
    bool walking() const { return walking_; }
    /// What a candidate's box is widened by before it is tested against a query.
    static constexpr float kMargin = 0.02f;
    /// Calls visit(area) once for each area whose box may overlap `box`.
    template <class Visit> void ForEachNear(const b2AABB& box, Visit&& visit);
    /// Calls visit(area) once for each area whose box may meet the segment from p1 to p2 up to
    /// the fraction visit last returned (starting at 1), cells nearest p1 first.
    template <class Visit> void ForEachAlong(b2Vec2 p1, b2Vec2 p2, Visit&& visit);

private:
    struct Entry {
        Collider2D* area = nullptr;
        /// Cells covered (inclusive), or outside the grid (kept in outside_).
        int lowX = 0, lowY = 0, highX = -1, highY = -1;
        bool outside = false;
        bool dirty = false;
        std::uint32_t seen = 0;
    };

    void Place(int entry);
    void Unplace(int entry);
    std::vector<int>& Cell(int x, int y) { return cells_[static_cast<std::size_t>(y * kColumns + x)]; }
    /// Clamped index of the cell holding v on an axis starting at `origin` with `count` cells.
    static int IndexOf(float v, float origin, int count);

    static constexpr int kColumns = 48;
    static constexpr int kRows = 64;
    static constexpr float kCell = 0.75f;
    static constexpr float kLeft = -kColumns * kCell / 2;
    static constexpr float kBottom = -kRows * kCell / 2;

    std::vector<std::vector<int>> cells_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
    std::vector<int> dirty_;
    std::vector<int> outside_;
    /// Entries whose areas went, taken out of their cells at the next refresh.
    std::vector<int> removed_;
    std::uint32_t walk_ = 0;
    bool walking_ = false;
};

inline int AreaGrid::IndexOf(float v, float origin, int count) {
    // Clamped as a float first: far away (or broken) coordinates land on the edge cells.
    float cell = (v - origin) * (1 / kCell);
    if (!(cell > 0)) return 0;
    return static_cast<int>(std::min(cell, static_cast<float>(count - 1)));
}

template <class Visit> void AreaGrid::ForEachNear(const b2AABB& box, Visit&& visit) {
    ++walk_;
    walking_ = true;
    auto offer = [&](int index) {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        if (entry.seen == walk_ || !entry.area) return;
        entry.seen = walk_;
        visit(*entry.area);
    };
    for (int index : outside_)
        offer(index);
    int lowX = IndexOf(box.lowerBound.x - kMargin, kLeft, kColumns);
    int highX = IndexOf(box.upperBound.x + kMargin, kLeft, kColumns);
    int lowY = IndexOf(box.lowerBound.y - kMargin, kBottom, kRows);
    int highY = IndexOf(box.upperBound.y + kMargin, kBottom, kRows);
    for (int y = lowY; y <= highY; ++y)
        for (int x = lowX; x <= highX; ++x)
            for (int index : Cell(x, y))
                offer(index);
    walking_ = false;
}

template <class Visit> void AreaGrid::ForEachAlong(b2Vec2 p1, b2Vec2 p2, Visit&& visit) {
    ++walk_;
    walking_ = true;
    float reach = 1;
    auto offer = [&](int index) {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        if (entry.seen == walk_ || !entry.area) return;
        entry.seen = walk_;
        reach = visit(*entry.area);
    };
    for (int index : outside_)
        offer(index);
    // Slabs across the segment's longer axis, from its start: once a slab begins beyond the
    // reach, so do all after it.
    b2Vec2 d = p2 - p1;
    bool upright = std::fabs(d.y) >= std::fabs(d.x);
    float start = upright ? p1.y : p1.x, delta = upright ? d.y : d.x;
    float across = upright ? p1.x : p1.y, acrossDelta = upright ? d.x : d.y;
    float origin = upright ? kBottom : kLeft, acrossOrigin = upright ? kLeft : kBottom;
    int count = upright ? kRows : kColumns, acrossCount = upright ? kColumns : kRows;
    int step = delta > 0 ? 1 : -1;
    int first = IndexOf(start - step * kMargin, origin, count);
    int last = IndexOf(start + delta + step * kMargin, origin, count);
    for (int slab = first;; slab += step) {
        float low = origin + static_cast<float>(slab) * kCell - kMargin;
        float high = low + kCell + 2 * kMargin;
        float ta = (low - start) / delta, tb = (high - start) / delta;
        float t0 = std::max(0.0f, std::min(ta, tb));
        float t1 = std::min(reach, std::max(ta, tb));
        if (t0 > reach) break;
        if (t0 <= t1) {
            float a0 = across + t0 * acrossDelta, a1 = across + t1 * acrossDelta;
            int from = IndexOf(std::min(a0, a1) - kMargin, acrossOrigin, acrossCount);
            int to = IndexOf(std::max(a0, a1) + kMargin, acrossOrigin, acrossCount);
            for (int c = from; c <= to; ++c)
                for (int index : upright ? Cell(c, slab) : Cell(slab, c))
                    offer(index);
        }
        if (slab == last) break;
    }
    walking_ = false;
}

} // namespace engine
