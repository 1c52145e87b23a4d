#pragma once
// Writes the binary language pack LanguagePack reads. Each id entry is framed by two ints the
// reader ignores; this writer puts the entry's index before the id and 0 after it. Language
// blocks carry no extra blobs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextsSource.h"

namespace QuillonGames {

class LanguagePackWriter {
public:
    /// Appends a 32-bit big-endian integer.
    void WriteInt(std::int32_t value);
    /// Appends a UTF-8 text as its byte length and bytes.
    void WriteUtf8(std::string_view text);
    /// Appends UTF-16 code units as their count and big-endian units.
    void WriteUtf16(std::u16string_view units);
    /// The bytes written so far.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    /// The whole pack of a checked source.
    static std::vector<std::uint8_t> Build(const TextsSource& source);
    /// Reads `sourceFile`, reviews its texts (TextsReview) and writes its pack to `packFile`; false
    /// with `error` set when reading, the review or writing fails.
    static bool BuildFile(const std::filesystem::path& sourceFile, const std::filesystem::path& packFile,
                          std::string& error);

private:
    void WriteUtf8AsUtf16(const std::string& text);

    std::vector<std::uint8_t> bytes_;
};

} // namespace QuillonGames
