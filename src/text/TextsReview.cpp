#include "text/TextsReview.h"

#include <algorithm>

#include "text/TextFormat.h"
#include "text/Utf16.h"

namespace QuillonGames {
namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kNarrowNoBreakSpace = u'\u202F';

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Letters of the scripts the game ships (Latin with its accents); enough to tell "Box2D" from "+5".
bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool IsNoBreakSpace(char16_t c) {
    return c == kNoBreakSpace || c == kNarrowNoBreakSpace;
}

// The text with its places "{k}" taken out, so their digits are not read as typed numbers.
std::u16string WithoutPlaces(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'{') {
            size_t end = text.find(u'}', i);
            if (end != std::u16string::npos) {
                out += u'#';
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string Quoted(std::u16string_view part) {
    return "\"" + Utf16::ToUtf8(part) + "\"";
}

} // namespace

std::vector<std::string> TextsReview::Faults(const TextsSource& source) {
    std::vector<std::string> faults;
    for (size_t id = 0; id < source.ids.size(); ++id) {
        CheckPlaces(source, id, faults);
        for (size_t lang = 0; lang < source.languages.size(); ++lang) {
            const std::u16string text = Utf16::FromUtf8(source.texts[lang][id]).value_or(u"");
            const std::string where = source.ids[id] + ", " + source.languages[lang] + ": ";
            std::vector<std::string> found = {TypedNumber(text), StraySpace(text)};
            if (source.languages[lang] == "French") found.push_back(FrenchSpacing(text));
            for (const std::string& fault : found)
                if (!fault.empty()) faults.push_back(where + fault);
        }
    }
    return faults;
}

// Every language fills the same places: a place one translation lacks shows a value nowhere, and
// a place it adds shows "{k}" to the player.
void TextsReview::CheckPlaces(const TextsSource& source, size_t id, std::vector<std::string>& faults) {
    auto sortedPlaces = [&](size_t lang) {
        std::vector<int> places = TextFormat::Places(source.texts[lang][id]);
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return places;
    };
    const std::vector<int> reference = sortedPlaces(0);
    for (size_t lang = 0; lang < source.languages.size(); ++lang) {
        const std::string where = source.ids[id] + ", " + source.languages[lang] + ": ";
        if (!TextFormat::WellFormed(source.texts[lang][id]))
            faults.push_back(where + "a brace that is not part of a place {0}, {1}, ...");
        else if (lang > 0 && sortedPlaces(lang) != reference)
            faults.push_back(where + "its places {k} differ from the " + source.languages[0] + " text's");
    }
}

// A number typed into a text goes stale when the setting behind it changes; the game fills
// amounts into places. Digits inside a name ("Box2D") are part of the name.
std::string TextsReview::TypedNumber(const std::u16string& text) {
    const std::u16string plain = WithoutPlaces(text);
    for (size_t i = 0; i < plain.size(); ++i) {
        if (!IsDigit(plain[i]) || (i > 0 && (IsLetter(plain[i - 1]) || IsDigit(plain[i - 1])))) continue;
        size_t end = i;
        while (end < plain.size() && IsDigit(plain[end]))
            ++end;
        return "types the number " + Quoted(std::u16string_view(plain).substr(i, end - i)) +
               ": an amount the game knows goes in as a place {0}";
    }
    return "";
}

// French sets a no-break space before : ; ! ? and inside « », so the mark never starts a line.
std::string TextsReview::FrenchSpacing(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'«' && (i + 1 >= text.size() || !IsNoBreakSpace(text[i + 1])))
            return "needs a no-break space after \"«\"";
        const bool spacedBefore = c == u':' || c == u';' || c == u'!' || c == u'?' || c == u'»';
        if (!spacedBefore || i == 0 || IsNoBreakSpace(text[i - 1])) continue;
        // "?!" takes one space, before the first mark.
        if (c != u'»' && (text[i - 1] == u'!' || text[i - 1] == u'?')) continue;
        const size_t from = i > 12 ? i - 12 : 0;
        return "needs a no-break space before " + Quoted(std::u16string(1, c)) + " (after " +
               Quoted(std::u16string_view(text).substr(from, i - from)) + ")";
    }
    return "";
}

std::string TextsReview::StraySpace(const std::u16string& text) {
    auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || IsNoBreakSpace(c); };
    if (!text.empty() && (isSpace(text.front()) || isSpace(text.back())))
        return "starts or ends with a space";
    for (size_t i = 1; i < text.size(); ++i)
        if (isSpace(text[i]) && isSpace(text[i - 1])) return "holds two spaces in a row";
    return "";
}

} // namespace QuillonGames
