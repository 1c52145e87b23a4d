#pragma once
// The translators' editable texts (assets/texts/gameTexts.json):
//   { "languages": ["English", "German", ...],          // in language-pack block order
//     "texts": { "TID_LEVEL": { "English": "Level", "German": "Level", ... }, ... } }
// Every id must carry a text for every listed language and nothing else.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillonGames {

struct TextsSource {
    std::vector<std::string> languages;
    std::vector<std::string> ids;                // in source order
    std::vector<std::vector<std::string>> texts; // texts[language][id], UTF-8

    /// Parses and checks a source; on failure nullopt and `error` says what is wrong and where.
    static std::optional<TextsSource> Parse(std::string_view json, std::string& error);
    /// Reads and parses a source file; on failure nullopt and `error` names the file and the fault.
    static std::optional<TextsSource> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace QuillonGames
