/*
 * Conversion is strict in one direction and lenient in the other: malformed UTF-8 rejects the
 * whole text, while a stray surrogate is replaced and the rest still converts. FromUtf8 takes one
 * code point at a time from DecodeUtf8, which also moves the position, and splits those above
 * U+FFFF into surrogate pairs. ToUtf8 joins such pairs and leaves the byte layout to AppendUtf8.
 * Nothing is kept between calls.
 */
#include "text/Utf16.h"

namespace QuillonGames {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes one character at `pos`, advancing it; nullopt on a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos]);
    int length = SequenceLength(lead);
    if (length == 0 || pos + length > text.size()) return std::nullopt;
    // The shift leaves just the lead byte's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and
    // 4. E2 82 AC starts as 0x2, then becomes 0x82 and finally 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The minimum is looked up by length, so E0 80 80, which decodes to 0, fails against 0x800.
    if (code < kMinimum[length] || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
        return std::nullopt;
    pos += length;
    return code;
}

} // namespace

void Utf16::AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            char32_t low = units[++i];
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::optional<std::u16string> Utf16::FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, since no UTF-8 sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        auto code = DecodeUtf8(text, pos);
        if (!code) return std::nullopt;
        if (*code < 0x10000) {
            out += static_cast<char16_t>(*code);
        } else {
            char32_t offset = *code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

} // namespace QuillonGames
