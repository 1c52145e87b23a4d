#pragma once
// A bot that plays a level through the real input path: it presses the mouse at an aim point,
// holds it while the aiming guide draws, and releases. It chooses the aim from what the guide
// predicts for each candidate point and from the board: cubs freed first, then what pops and
// what falls.

#include <optional>
#include <string>

#include "app/BoardModel.h"
#include "platform/Math.h"

namespace engine {
class Input;
class World;
} // namespace engine
class Ball;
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
    /// With --check: the broken rule's message, "" when every rule held.
    std::optional<std::string> ruleBroken;
    std::string ToJson() const;
};

class Autoplay {
public:
    explicit Autoplay(engine::World& world) : world_(world) {}

    /// One frame of the bot (installed as the world's frame driver).
    void Step();
    /// "won" or "lost" once the level ended, else empty.
    static std::string Outcome();
    int shots() const { return shots_; }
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

private:
    enum class Phase { Waiting, Holding, Flying };

    bool ReadyToShoot() const;
    /// Taps the OK of an open tutorial window (down one frame, up the next); false when none is open.
    bool PressTutorialOk(engine::Input& input);
    bool ShotResolved() const;
    std::optional<int> PredictLanding(engine::Vector2 touch, const BoardModel& model) const;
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
    bool okDown_ = false;
};
