/*
 * Turns the locale setting of the process environment into English language and country names. The
 * first variable with a value is cut into its language and country codes, and each code is looked
 * up in a fixed table after its case is evened out. A setting that names no real locale yields a
 * default DeviceLocale.
 */
#include "text/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace QuillonGames {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char may hold.
std::string Lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Uppercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

std::string Lookup(const std::map<std::string, std::string, std::less<>>& table, const std::string& key,
                   const std::string& fallback) {
    auto it = table.find(key);
    return it == table.end() ? fallback : it->second;
}

} // namespace

// Accepts any letter case. A code outside the table gives "Unknown", whereas CountryName gives an
// empty string.
std::string DeviceLocale::LanguageName(std::string_view isoCode) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"ar", "Arabic"},   {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},
        {"fr", "French"},   {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"it", "Italian"},  {"ja", "Japanese"},  {"ko", "Korean"},     {"nb", "Norwegian"},
        {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"}, {"ru", "Russian"},   {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},  {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    return Lookup(names, Lowercase(isoCode), "Unknown");
}

std::string DeviceLocale::CountryName(std::string_view isoCode) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"AR", "Argentina"}, {"AT", "Austria"},       {"AU", "Australia"},   {"BE", "Belgium"},
        {"BR", "Brazil"},    {"CA", "Canada"},        {"CH", "Switzerland"}, {"CN", "China"},
        {"DE", "Germany"},   {"ES", "Spain"},         {"FR", "France"},      {"GB", "United Kingdom"},
        {"IE", "Ireland"},   {"IT", "Italy"},         {"JP", "Japan"},       {"KR", "South Korea"},
        {"MX", "Mexico"},    {"NL", "Netherlands"},   {"PT", "Portugal"},    {"RU", "Russia"},
        {"TR", "Turkey"},    {"US", "United States"},
    };
    return Lookup(names, Uppercase(isoCode), "");
}

// Works inward from the full name: "pt_BR.UTF-8" loses its codeset, then splits into "pt" and
// "BR", giving Portuguese and Brazil. A hyphen separates as well as an underscore.
DeviceLocale DeviceLocale::FromLocaleName(std::string_view name) {
    // language[_COUNTRY][.codeset][@modifier]
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    // These names carry no language, so the result stays at its defaults instead of reading
    // "Unknown".
    if (base.empty() || base == "C" || base == "POSIX") return {};
    size_t separator = base.find_first_of("_-");
    DeviceLocale locale;
    locale.language = LanguageName(base.substr(0, separator));
    // Without a separator, as in "de", the country keeps its default.
    if (separator != std::string_view::npos) locale.country = CountryName(base.substr(separator + 1));
    return locale;
}

DeviceLocale DeviceLocale::FromEnvironment() {
    // Order matters: the first variable that is set and not empty decides alone. If LC_ALL is "C",
    // LANG is not consulted even when it names a language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return FromLocaleName(value);
    }
    return {};
}

} // namespace QuillonGames
