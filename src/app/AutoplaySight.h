#pragma once
// What the bot's aim predictions read from the scene: the launcher, the guide's last line (the
// guide starts each prediction from it), the board's cells, and every area a cast may meet with
// its layer, pose and shape. While the sight stays, every aim lands where it did, so the bot
// predicts a board once while nothing on it moves, comes or goes.
//
// Bubbles stand for each other: one is known by its cell, its place and its shape, so the
// launcher's two bubbles swapped leave the sight as it was. Areas that the aim lines only pass
// through (the launcher's bubbles, falling ones) may move, come or go where no aim line comes
// near them.

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {
class Collider2D;
class World;
} // namespace engine

class AutoplaySight {
public:
    /// The sight of the scene as it is, with the board's cells up to `cells` (as the board
    /// numbers them: the model's cells).
    static AutoplaySight Take(engine::World& world, size_t cells);

    /// True when every aim at `touches` predicted on `earlier` lands on this sight as it did.
    bool Keeps(const AutoplaySight& earlier, const std::vector<engine::Vector2>& touches) const;

private:
    /// Floats are kept as their bits (equal means the very same value), objects as addresses.
    using Bits = std::uint64_t;
    struct Area {
        /// The object, or for a bubble the cell it sits in (bubbles stand for each other).
        std::uintptr_t who = 0;
        int layer = 0;
        bool trigger = false;
        /// A cell that holds a bubble (the guide looks for free cells).
        bool taken = false;
        /// The bits of position (x, y), turn, scale (x, y), offset (x, y), size (x, y: a
        /// circle's radius twice) and depth.
        std::array<std::uint32_t, 10> shape{};
        auto operator<=>(const Area&) const = default;
    };
    void Add(const engine::Collider2D& collider, float width, float height);
    /// Whether an aim line from the launcher to one of `touches` may meet `area`.
    bool InTheWay(const Area& area, const std::vector<engine::Vector2>& touches) const;

    std::vector<Bits> launcher_;
    engine::Vector2 from_{};
    /// Areas that bend or stop an aim line, or that a landing reads: bubbles (sorted, as they
    /// stand for each other) and the rest (in the world's order).
    std::vector<Area> bubbles_;
    std::vector<Area> areas_;
    /// A wall's name tells the guide what it is.
    std::vector<std::string> walls_;
    /// Areas an aim line passes through, sorted.
    std::vector<Area> passing_;
    std::vector<Bits> cells_;
};
