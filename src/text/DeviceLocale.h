#pragma once
// The player's language and country as English names ("Portuguese", "Brazil"), the form the
// language pack chooses its block by. On the desktop they come from the POSIX locale variables.

#include <string>
#include <string_view>

namespace QuillonGames {

struct DeviceLocale {
    std::string language = "English";
    std::string country;

    /// Locale of the first non-empty of LC_ALL, LC_MESSAGES, LANG; English when none is set.
    static DeviceLocale FromEnvironment();
    /// Locale of a POSIX locale name such as "pt_BR.UTF-8"; "C", "POSIX" and "" give English.
    static DeviceLocale FromLocaleName(std::string_view name);
    /// English name of an ISO 639-1 language code ("de" -> "German"); "Unknown" when not listed.
    static std::string LanguageName(std::string_view isoCode);
    /// English name of an ISO 3166-1 country code ("BR" -> "Brazil"); "" when not listed.
    static std::string CountryName(std::string_view isoCode);
};

} // namespace QuillonGames
