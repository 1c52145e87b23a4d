/*
 * Finds numbered places in a pattern and fills, lists or checks them. PlaceLength alone decides
 * what counts as a place, so the three scans agree on it.
 */
#include "text/TextFormat.h"

#include "text/LanguagePack.h"

namespace QuillonGames {

// Needs `at` inside the pattern. `number` may be overwritten even when the result is 0, so callers
// test the length first. "{123}" is no place, because the scan stops after two digits and finds no
// closing brace.
size_t TextFormat::PlaceLength(std::string_view pattern, size_t at, int& number) {
    if (pattern[at] != '{') return 0;
    size_t end = at + 1;
    number = 0;
    while (end < pattern.size() && end - at <= 2 && pattern[end] >= '0' && pattern[end] <= '9')
        number = number * 10 + (pattern[end++] - '0');
    if (end == at + 1 || end >= pattern.size() || pattern[end] != '}') return 0;
    return end - at + 1;
}

std::string TextFormat::Fill(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        int number = 0;
        size_t length = PlaceLength(pattern, i, number);
        if (length > 0 && static_cast<size_t>(number) < values.size()) {
            // The inserted value is not scanned again, so a value that contains "{0}" appears as
            // written.
            out += values[static_cast<size_t>(number)];
            i += length;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string TextFormat::LabelValue(const std::string& labelId, const std::string& value) {
    return Fill(LanguagePack::GetTranslatedString("TID_LABEL_VALUE"),
                {LanguagePack::GetTranslatedString(labelId), value});
}

std::string TextFormat::Caption(const std::string& labelId) {
    std::string caption = LabelValue(labelId, "");
    // Filling in an empty value turns "{0}: {1}" into "Best score: "; only ordinary spaces are
    // trimmed from the end.
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

std::vector<int> TextFormat::Places(std::string_view pattern) {
    std::vector<int> places;
    for (size_t i = 0; i < pattern.size(); ++i) {
        int number = 0;
        if (size_t length = PlaceLength(pattern, i, number)) {
            places.push_back(number);
            i += length - 1;
        }
    }
    return places;
}

// There is no escape for a literal brace: "{{0}}" fails at its first character.
bool TextFormat::WellFormed(std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        int number = 0;
        if (size_t length = PlaceLength(pattern, i, number))
            i += length - 1;
        else if (pattern[i] == '{' || pattern[i] == '}')
            return false;
    }
    return true;
}

} // namespace QuillonGames
