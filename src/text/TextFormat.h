#pragma once
// Texts with numbered places for what the game fills in ("{0}: {1}", "Get {0} extra moves"), so
// each language puts a value and its punctuation where its grammar wants them.

#include <string>
#include <string_view>
#include <vector>

namespace QuillonGames {

class TextFormat {
public:
    /// The pattern with every "{k}" replaced by values[k]; a place without a value stays as written.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& values);
    /// The numbers of the places in a pattern, in order of appearance, repeats included.
    static std::vector<int> Places(std::string_view pattern);
    /// A label's text and its value as the player's language joins them ("Score: 2580",
    /// "Score : 2580"), through the format text TID_LABEL_VALUE.
    static std::string LabelValue(const std::string& labelId, const std::string& value);
    /// A label's text with the separator its language puts before a value, for a caption whose value
    /// stands in a label of its own ("Best score:", "Meilleur score :").
    static std::string Caption(const std::string& labelId);
    /// True when every brace of the pattern belongs to a place "{k}" (k a number of at most two digits).
    static bool WellFormed(std::string_view pattern);

private:
    /// Length of the place starting at pattern[at] ("{12}" -> 4), 0 when none starts there.
    static size_t PlaceLength(std::string_view pattern, size_t at, int& number);
};

} // namespace QuillonGames
