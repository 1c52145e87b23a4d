#pragma once
// Fills the text label on its own object with the translation of a text id, as soon as the
// language pack is there.

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/UiText.h"

namespace QuillonGames {

class LangLabel : public engine::Behaviour {
public:
    /// Text id set in the scene; an empty id leaves the label alone.
    std::string stringID;
    /// The label being filled (the one on this object).
    engine::Ref<engine::UiText> text;

    /// Takes the label and starts filling it.
    void Start() override;

private:
    /// Checks at the end of every frame until the pack is loaded, then sets the text.
    engine::Routine Fill();
};

} // namespace QuillonGames
