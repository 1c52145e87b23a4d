#pragma once
// A bot that plays a level through the real input path: it presses the mouse at an aim point,
// holds it while the aiming guide draws, and releases. It chooses the aim from what the guide
// predicts for each candidate point and from the board: the goal first (cubs, the top row, the
// bubbles around a round centre), then what pops and what falls. Like a player it taps full
// lamps, swaps, answers tutorials, buys extra moves and boosts; its seed picks when.

#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayControls.h"
#include "app/AutoplaySight.h"
#include "app/BoardModel.h"
#include "platform/Math.h"

namespace engine {
class Input;
class World;
} // namespace engine
class Ball;
class DrawLine;
class Square;

/// The result of an autoplay run, as --result-json prints it.
struct AutoplayResult {
    int level = 0;
    std::string result = "timeout";
    int score = 0;
    int stars = 0;
    int shots = 0;
    int movesLeft = 0;
    long frames = 0;
    double gameSeconds = 0;
    /// The features the bot used.
    AutoplayControls::Uses uses;
    /// With --check: the broken rule's message, "" when every rule held.
    std::optional<std::string> ruleBroken;
    std::string ToJson() const;
};

class Autoplay {
public:
    explicit Autoplay(engine::World& world);

    /// One frame of the bot (installed as the world's frame driver).
    void Step();
    /// "won" or "lost" once the level ended, else empty.
    static std::string Outcome();
    int shots() const { return shots_; }
    /// The features used so far: lamps, swaps, moves and boosts bought.
    const AutoplayControls::Uses& uses() const { return controls_.uses(); }
    /// Moves left when the level was decided (before a win fires the rest off as bonus bubbles).
    int movesLeft() const;

    /// A candidate aim and what the bot expects from it.
    struct Plan {
        engine::Vector2 touch;
        int landing = -1;
        float value = -1e9f;
    };
    /// The best aim for the bubble in the launcher, if any aim reaches the board.
    std::optional<Plan> ChooseAim() const;
    /// The best aim for a bubble of `colour` from the launcher.
    std::optional<Plan> ChooseAim(ItemColor colour) const;
    /// How many aims were predicted so far (one cast path each): an aim is predicted again only
    /// when something its line may meet changed since its last prediction.
    long aimsPredicted() const { return aimsPredicted_; }

private:
    enum class Phase { Waiting, Holding, Flying };

    /// The bubble a shot stops against: its cell, where it is, where the shot comes from.
    struct Beside {
        int row = 0, col = 0;
        engine::Vector2 target, from;
    };
    /// The board as it stands, what the predictions read, where each candidate aim would land,
    /// and the best aims found so far for each colour.
    struct Landings {
        BoardModel model;
        AutoplaySight sight;
        /// Every touch point cast for, where each lands, where its line ended on a bubble if it
        /// did and what the landing beside that bubble reads; those that land as plans.
        std::vector<engine::Vector2> touches;
        std::vector<std::optional<int>> landed;
        std::vector<std::optional<engine::Vector2>> ends;
        std::vector<std::optional<Beside>> besides;
        std::vector<Plan> aims;
        std::vector<std::pair<ItemColor, std::optional<Plan>>> best;
    };
    /// The landings of the board as it stands: of the last prediction what still stands (see
    /// AutoplaySight::Reusable), the rest predicted afresh.
    Landings* PredictLandings() const;
    /// Fresh landings: the touch points and where each lands.
    void PredictAll(Landings& out) const;
    /// The aim of most value for a bubble of `colour`; the first of equals.
    std::optional<Plan> Best(Landings& landings, ItemColor colour) const;
    std::optional<Plan> Search(const Landings& landings, ItemColor colour) const;
    bool ReadyToShoot() const;
    /// Whether to swap the loaded and the next bubble before this shot; `aimNow` gets the best
    /// aim for the loaded bubble when it was worked out on the way.
    bool WantsSwap(std::optional<std::optional<Plan>>& aimNow) const;
    bool ShotResolved() const;
    /// Where a shot at `touch` lands; `end` and `beside` get where its line ended on a bubble and
    /// the landing's reading of it, when it did.
    std::optional<int> PredictLanding(const DrawLine& guide, engine::Vector2 touch, const BoardModel& model,
                                      std::optional<engine::Vector2>& end,
                                      std::optional<Beside>& beside) const;
    /// The free cell beside a bubble that a shot stopping against it takes.
    std::optional<int> LandingBeside(const Beside& hit, const BoardModel& model) const;
    /// Predicts touch `i` of `out` afresh.
    void PredictTouch(Landings& out, size_t i, const DrawLine* guide) const;
    float Value(const BoardModel& model, int landing, ItemColor colour) const;
    engine::Vector2 ToScreen(engine::Vector2 world) const;

    engine::World& world_;
    Phase phase_ = Phase::Waiting;
    int holdFrames_ = 0;
    int waitFrames_ = 0;
    int readyFrames_ = 0;
    std::optional<int> movesAtWin_;
    engine::Vector2 touch_;
    int shots_ = 0;
    /// The lamp and the swap were considered for the shot being prepared.
    bool extrasTried_ = false;
    /// The bot's own random source, seeded from the run's seed: its choices leave the game's
    /// random sequence alone, so a replay without the bot sees the same one.
    mutable engine::Random random_;
    AutoplayControls controls_;
    mutable std::optional<Landings> landings_;
    mutable long aimsPredicted_ = 0;
};
