#pragma once
// Faults in a texts source that a player would see and a tool can find: a place "{k}" that one
// language lacks, a number typed into a text where the game gives the amount, French punctuation
// without its no-break space, stray spaces. `texts build` refuses a source with any of them.

#include <string>
#include <vector>

#include "text/TextsSource.h"

namespace QuillonGames {

class TextsReview {
public:
    /// One line per fault ("TID_X, French: ..."), in source order; empty when there is none.
    static std::vector<std::string> Faults(const TextsSource& source);

private:
    static void CheckPlaces(const TextsSource& source, size_t id, std::vector<std::string>& faults);
    static std::string TypedNumber(const std::u16string& text);
    static std::string FrenchSpacing(const std::u16string& text);
    static std::string StraySpace(const std::u16string& text);
};

} // namespace QuillonGames
