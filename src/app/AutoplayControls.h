#pragma once
// The autoplay's hands on the user-interface controls. It taps a control as a player does (finger
// down in one frame, up in the next, on the control's middle) and knows which control a player
// would use when: the tutorial's OK, the extra-moves offer, boosts, a full lamp, the swap. Its
// choices come from the world's one random source, so a seed picks which features a run uses.

#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

class AutoplayControls {
public:
    /// How often each feature was used.
    struct Uses {
        int lamps = 0;
        int swaps = 0;
        int movesBought = 0;
        int boostsBought = 0;
    };

    /// `random` is the bot's own source: the game's stays as a player's run leaves it, so a
    /// recorded bot run replays without the bot.
    AutoplayControls(engine::World& world, engine::Random& random) : world_(world), random_(random) {}
    const Uses& uses() const { return uses_; }

    /// Lifts the finger of a tap begun in the last frame, then lets the control act; true while
    /// a tap takes the frame.
    bool FinishTap();
    /// Taps the OK of an open tutorial window.
    bool AnswerTutorial();
    /// The extra-moves offer: buys when the gems suffice (mostly), else closes it and loses.
    bool AnswerOffer();
    /// Boosts, the one place the bot buys them: answers an open boost window, buying when the
    /// gems suffice.
    bool AnswerBoostWindow();
    /// Now and then, before a shot, opens a boost from a boost button of the level.
    bool OpenBoost();
    /// Closes the confirmation of a boost bought.
    bool AnswerPurchase();
    /// Taps a full lamp, when the seed wants to; the launcher bubble then carries its power-up.
    bool TapFullLamp();
    /// Taps the swap button.
    bool TapSwap();

private:
    /// Starts a tap on the middle of `control`; false when it is missing or hidden.
    bool Tap(engine::GameObject* control);
    /// True one time in `in`.
    bool OneIn(int in);
    /// The switched-on controls of type T on shown objects that are not on their way out, in
    /// creation order (the world keeps them listed: no walk over every object).
    template <class T> std::vector<T*> Shown() const;

    engine::World& world_;
    engine::Random& random_;
    std::optional<engine::Vector2> lifting_;
    bool waiting_ = false;
    Uses uses_;
};
