#pragma once
// Conversions between the UTF-8 the game works in and the UTF-16 code units of the language pack.

#include <optional>
#include <string>
#include <string_view>

namespace QuillonGames {

class Utf16 {
public:
    /// UTF-8 of the code units; a surrogate without its partner becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view units);
    /// UTF-16 of a UTF-8 text; nullopt when the text is not well-formed UTF-8.
    static std::optional<std::u16string> FromUtf8(std::string_view text);

private:
    static void AppendUtf8(std::string& out, char32_t code);
};

} // namespace QuillonGames
