/*
 * Turns the text given to --lang into a locale the game has texts for. Locale tries the listed
 * names first, ignoring case, and then reads the text as a locale name; nullopt tells the caller
 * that neither worked.
 */
#include "app/CommandLineLanguage.h"

#include <algorithm>
#include <cctype>

#include "text/LanguagePack.h"

namespace {

bool SameLetters(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal is given no end for b. The letters are taken
    // as unsigned char because std::tolower is undefined for negative values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool HasTexts(const QuillonGames::DeviceLocale& locale) {
    using QuillonGames::LanguagePack;
    // English needs its own test, since other languages count only when their id differs from
    // DEFAULT_LANGUAGE.
    return locale.language == "English" ||
           LanguagePack::LanguageIdFor(locale.language, locale.country) != LanguagePack::DEFAULT_LANGUAGE;
}

} // namespace

const std::vector<std::string>& CommandLineLanguage::Names() {
    static const std::vector<std::string> names = {"English", "German",     "Spanish",   "Italian",
                                                   "French",  "Portuguese", "Brazilian", "Turkish"};
    return names;
}

std::optional<QuillonGames::DeviceLocale> CommandLineLanguage::Locale(const std::string& lang) {
    using QuillonGames::DeviceLocale;
    // Must come before the loop: Names also holds "Brazilian", which would otherwise be returned
    // as a language of that name without a country.
    if (SameLetters(lang, "Brazilian") || SameLetters(lang, "Brazil"))
        return DeviceLocale{"Portuguese", "Brazil"};
    for (const auto& name : Names())
        if (SameLetters(lang, name)) return DeviceLocale{name, ""};
    DeviceLocale locale = DeviceLocale::FromLocaleName(lang);
    // Longer words without a separator are refused even if a language was found for them, so "de"
    // and "pt_BR" can pass but a stray word cannot.
    if (HasTexts(locale) && (lang.size() == 2 || lang.find_first_of("_-.") != std::string::npos))
        return locale;
    return std::nullopt;
}

std::string CommandLineLanguage::List() {
    std::string list;
    for (const auto& name : Names())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}
