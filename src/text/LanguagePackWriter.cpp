/*
 * Turns a source of ids and translated texts into the binary language pack and puts it on disk.
 * Build appends field after field to one growing byte buffer, so the order of its calls is the
 * file layout and has to match the order in which LanguagePack reads. BuildFile loads the source,
 * stops with an error text if loading or the review fails, and only then builds and writes the
 * pack.
 */
#include "text/LanguagePackWriter.h"

#include <fstream>

#include "text/TextsReview.h"
#include "text/Utf16.h"

namespace QuillonGames {

void LanguagePackWriter::WriteInt(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    // Highest byte first: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void LanguagePackWriter::WriteUtf8(std::string_view text) {
    WriteInt(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void LanguagePackWriter::WriteUtf16(std::u16string_view units) {
    // The count is in 16-bit units, not bytes or characters; a character outside the basic plane
    // counts as two.
    WriteInt(static_cast<std::int32_t>(units.size()));
    for (char16_t unit : units) {
        bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    }
}

// Source texts were checked as UTF-8 when parsed, so the conversion cannot fail here.
void LanguagePackWriter::WriteUtf8AsUtf16(const std::string& text) {
    WriteUtf16(Utf16::FromUtf8(text).value());
}

std::vector<std::uint8_t> LanguagePackWriter::Build(const TextsSource& source) {
    LanguagePackWriter writer;
    writer.WriteInt(static_cast<std::int32_t>(source.ids.size()));
    for (size_t i = 0; i < source.ids.size(); ++i) {
        writer.WriteInt(static_cast<std::int32_t>(i));
        writer.WriteUtf8(source.ids[i]);
        writer.WriteInt(0);
    }
    writer.WriteInt(static_cast<std::int32_t>(source.languages.size()));
    for (size_t lang = 0; lang < source.languages.size(); ++lang) {
        writer.WriteUtf8AsUtf16(source.languages[lang]);
        // A block stores no text count, so texts[lang] must hold exactly one entry per id, in id
        // order, or the reader would take the following fields for texts.
        for (const auto& text : source.texts[lang])
            writer.WriteUtf8AsUtf16(text);
        // The extra count, which the reader expects even when there are no extras.
        writer.WriteInt(0);
    }
    return writer.bytes_;
}

bool LanguagePackWriter::BuildFile(const std::filesystem::path& sourceFile,
                                   const std::filesystem::path& packFile, std::string& error) {
    auto source = TextsSource::Load(sourceFile, error);
    if (!source) return false;
    if (std::vector<std::string> faults = TextsReview::Faults(*source); !faults.empty()) {
        error = sourceFile.string() + ": " + std::to_string(faults.size()) + " text(s) to fix:";
        for (const std::string& fault : faults)
            error += "\n  " + fault;
        return false;
    }
    std::vector<std::uint8_t> pack = Build(*source);
    std::error_code ec;
    // A folder that cannot be made shows up as the write failing below.
    if (packFile.has_parent_path()) std::filesystem::create_directories(packFile.parent_path(), ec);
    // Written beside the target and renamed, so a failed write never leaves half a pack behind.
    std::filesystem::path partial = packFile;
    partial += ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    // Closed before the stream is tested, because buffered data may only fail to reach the disk at
    // this point.
    out.close();
    // Drops the result of create_directories, so the test below reflects only the write and the
    // rename.
    ec.clear();
    if (out) std::filesystem::rename(partial, packFile, ec);
    if (!out || ec) {
        std::filesystem::remove(partial, ec);
        error = packFile.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace QuillonGames
