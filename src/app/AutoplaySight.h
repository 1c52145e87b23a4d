#pragma once
// What the bot's aim predictions read from the scene: where the aim lines start and point (the
// launcher, the camera), the guide's last line (the guide starts each prediction from it), the
// board's cells, and every area a cast may meet with its layer, pose and shape. Comparing the
// sight with the one an aim was predicted on tells whether the aim still lands where it did,
// so the bot casts each aim again only when something its line may meet changed.
//
// The launcher's two bubbles swapped change only areas that no aim line comes near.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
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

    /// What of an aim predicted on an earlier sight stands on this one.
    enum class Reuse {
        Nothing,
        /// Where it lands: nothing the prediction read changed, nor anything near its line.
        Landing,
        /// Its line, which ended on a bubble: nothing changed between the launcher and there.
        /// The landing beside that bubble is to be worked out for the board as it is now.
        Line,
    };
    /// For each aim at `touches` predicted on `earlier`: `sameBoard` when the board's bubbles
    /// hold what they held then; `ends` is where each line ended on a bubble, if it did.
    std::vector<Reuse> Reusable(const AutoplaySight& earlier, bool sameBoard,
                                const std::vector<engine::Vector2>& touches,
                                const std::vector<std::optional<engine::Vector2>>& ends) const;

private:
    /// Floats are kept as their bits (equal means the very same value), objects as addresses.
    using Bits = std::uint64_t;
    struct Area {
        /// The object, or for a bubble the cell it sits in.
        std::uintptr_t who = 0;
        /// The area's place among equally near hits of a cast.
        std::uint64_t order = 0;
        int layer = 0;
        bool trigger = false;
        /// A cell that holds a bubble (the guide looks for free cells).
        bool taken = false;
        /// The bits of position (x, y), turn, scale (x, y), offset (x, y), size (x, y: a
        /// circle's radius twice) and depth.
        std::array<std::uint32_t, 10> shape{};
        bool operator==(const Area&) const = default;
        bool operator<(const Area& other) const {
            return std::tie(who, order, layer, trigger, taken, shape) <
                   std::tie(other.who, other.order, other.layer, other.trigger, other.taken, other.shape);
        }
    };
    void Add(const engine::Collider2D& collider, float width, float height);
    /// Where an area is, from the launcher, how far from there it reaches at most, and how far
    /// at least in every direction (a cast never meets an area it starts inside).
    struct Disc {
        engine::Vector2 centre;
        float reach = 0;
        float inner = 0;
    };
    Disc Around(const Area& area) const;
    /// Whether the aim line from the launcher along `d` may meet `disc`: the whole half-line, or
    /// its first `length` (NaN is near everything).
    static bool InTheWay(const Disc& disc, engine::Vector2 d, std::optional<float> length);

    /// Where the aim lines start and point.
    std::vector<Bits> aims_;
    engine::Vector2 from_{};
    /// The guide's last line, which a prediction starts from.
    std::vector<Bits> guide_;
    /// Areas that bend or stop an aim line, or that a landing reads, each list sorted: bubbles
    /// and the rest.
    std::vector<Area> bubbles_;
    std::vector<Area> areas_;
    /// A wall's name tells the guide what it is.
    std::vector<std::string> walls_;
    /// Areas an aim line passes through, sorted.
    std::vector<Area> passing_;
    std::vector<Bits> cells_;
};
