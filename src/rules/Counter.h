#pragma once
// A HUD or window label that rewrites itself every frame from the level's state. What it shows is
// chosen by the exact name of its object ("Moves", "Score", "Level", "Target", ...), so a label only
// has to be placed and named. The moves label also warns when few moves are left.

#include <array>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class UiText;
}

class Counter : public engine::Behaviour {
public:
    /// Moves left at or below which the moves label starts its warning.
    static constexpr float kLowMoves = 5.0f;

    /// The text element on this object.
    engine::Ref<engine::UiText> label;
    /// True while this label waits for the language pack.
    bool updatingLevelText = false;

    void Start() override;
    void Update() override;

private:
    /// What the label shows, read from its object's name once it starts.
    enum class Shows { Nothing, Moves, Score, Level, Target, Gems, PriceRefill, FailedExtraMoves };
    /// The values a label's text is made from.
    using Inputs = std::array<double, 3>;

    /// Writes what `make` returns, unless the label still shows what it made of the same inputs.
    template <class Make> void Write(const Inputs& inputs, Make&& make);
    void ShowMoves();
    void WarnLowMoves();
    void ShowTarget();
    engine::Routine UpdateLevelText();
    /// "Level N" in the loaded language.
    void WriteLevelText();

    Shows shows_ = Shows::Nothing;
    std::optional<Inputs> writtenFrom_;
    std::string written_;
};
