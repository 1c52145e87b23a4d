#pragma once
// The languages --lang takes: the English name of a language the game has texts in (any case),
// or a locale name such as de, pt_BR or fr_CA.UTF-8.

#include <optional>
#include <string>
#include <vector>

#include "text/DeviceLocale.h"

class CommandLineLanguage {
public:
    /// The game's languages in the order of the language pack's blocks.
    static const std::vector<std::string>& Names();
    /// The locale `lang` names; nullopt when the game has no texts in that language.
    static std::optional<QuillonGames::DeviceLocale> Locale(const std::string& lang);
    /// "English, German, ..." for messages and --help.
    static std::string List();
};
