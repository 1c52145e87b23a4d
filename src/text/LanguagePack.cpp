/*
 * Decodes a binary pack of translated texts into one class-wide table and answers lookups by id
 * from it. A lookup goes through EnsureLoaded, which runs Load if no load has been started; Load
 * picks a block number from the device language, reads the asset and hands its bytes to Create,
 * which keeps what Decode returns. Decode walks the pack strictly front to back through
 * PackReader, and a malformed field ends the walk with a PackError that becomes the error text.
 * Language and asset overrides have to be set before the first lookup to affect that load.
 */
#include "text/LanguagePack.h"

#include <utility>
#include <vector>

#include "platform/Log.h"
#include "text/DeviceLocale.h"
#include "text/Utf16.h"

namespace QuillonGames {
namespace {

// Thrown by PackReader::Fail and caught in Decode, so callers of LanguagePack see a message and
// not this exception.
struct PackError {
    std::string message;
};

// Sequential big-endian reads over the pack; every failure names the field and its byte offset.
class PackReader {
public:
    explicit PackReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int32_t ReadInt(const std::string& what) {
        Require(4, what);
        // Built up unsigned so that shifting into the top bit is well defined; the bytes FF FF FF
        // FE give 0xFFFFFFFE, which the cast turns into -2.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | bytes_[offset_++];
        return static_cast<std::int32_t>(value);
    }

    // A count or length: never negative, and at most `limit` when one is given.
    std::int32_t ReadLength(const std::string& what, std::int32_t limit = INT32_MAX) {
        // Kept so that a failure names the position of the length field itself, not the byte after
        // it.
        size_t start = offset_;
        std::int32_t length = ReadInt(what);
        if (length < 0) Fail(what + " is negative (" + std::to_string(length) + ")", start);
        if (length > limit)
            Fail(what + " is " + std::to_string(length) + ", over the limit of " + std::to_string(limit),
                 start);
        return length;
    }

    std::string ReadUtf8(size_t length, const std::string& what) {
        Require(length, what);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
        offset_ += length;
        return text;
    }

    std::u16string ReadUtf16(size_t units, const std::string& what) {
        // Checked before the string is allocated, so a huge unit count in a damaged pack fails
        // here instead of reserving memory for it.
        Require(units * 2, what);
        std::u16string text(units, u'\0');
        for (auto& unit : text) {
            unit = static_cast<char16_t>((bytes_[offset_] << 8) | bytes_[offset_ + 1]);
            offset_ += 2;
        }
        return text;
    }

    void Skip(size_t length, const std::string& what) {
        Require(length, what);
        offset_ += length;
    }

    size_t Offset() const { return offset_; }

    [[noreturn]] static void Fail(const std::string& what, size_t offset) {
        throw PackError{what + " at byte " + std::to_string(offset)};
    }

private:
    void Require(size_t length, const std::string& what) const {
        // offset_ only moves forward after this check, so it cannot pass the end and the
        // subtraction cannot wrap. Comparing with what is left also avoids an overflow in offset_
        // + length.
        size_t left = bytes_.size() - offset_;
        if (length > left)
            Fail("pack ends inside " + what + " (" + std::to_string(length) + " bytes needed, " +
                     std::to_string(left) + " left)",
                 offset_);
    }

    std::span<const std::uint8_t> bytes_;
    size_t offset_ = 0;
};

// Returns the ids in pack order. That order matters: the language blocks hold bare texts, which
// ReadBlock pairs with these ids by position.
std::vector<std::string> ReadIds(PackReader& reader) {
    std::int32_t count = reader.ReadLength("id count");
    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string what = "id " + std::to_string(i);
        // Read only to move past the field; the same goes for the int after the id.
        reader.ReadInt(what);
        std::int32_t length = reader.ReadLength("length of " + what, LanguagePack::MAX_STRING_LETTERS);
        ids.push_back(reader.ReadUtf8(length, what));
        reader.ReadInt(what);
    }
    return ids;
}

// Reads one language block; its texts go into `table` only for the selected block.
// Returns the block's name: the game never shows it, the translators' dump lists it.
std::string ReadBlock(PackReader& reader, const std::vector<std::string>& ids, int block,
                      LanguagePack::Table* table) {
    std::string language = "language " + std::to_string(block);
    std::int32_t nameUnits = reader.ReadLength("name length of " + language);
    std::string name = Utf16::ToUtf8(reader.ReadUtf16(size_t(nameUnits), "name of " + language));
    for (size_t k = 0; k < ids.size(); ++k) {
        std::string what = "text " + ids[k] + " of " + language;
        size_t start = reader.Offset();
        // A block's size is not stored, so even an unwanted block has to be walked text by text to
        // find where the next one starts. Its lengths count 16-bit units, hence the doubling, and
        // the letter limit is not applied to them.
        if (!table) {
            reader.Skip(size_t(reader.ReadLength("length of " + what)) * 2, what);
            continue;
        }
        std::int32_t units = reader.ReadLength("length of " + what, LanguagePack::MAX_STRING_LETTERS);
        std::string text = Utf16::ToUtf8(reader.ReadUtf16(units, what));
        // ReadIds accepts a repeated id, so a repeat first shows here, when the selected block
        // tries to insert its second text. The reported offset is that text's length field.
        if (!table->emplace(ids[k], std::move(text)).second) PackReader::Fail("duplicate " + what, start);
    }
    std::int32_t extraCount = reader.ReadLength("extra count of " + language);
    for (std::int32_t i = 0; i < extraCount; ++i) {
        std::string what = "extra " + std::to_string(i) + " of " + language;
        // Extras are measured in bytes, so unlike the texts their length is not doubled.
        reader.Skip(reader.ReadLength("length of " + what), what);
    }
    return name;
}

// Built on first use and kept until the program ends, so the reference stays valid for Load.
const engine::Assets& DefaultAssets() {
    static const engine::Assets defaults;
    return defaults;
}

} // namespace

LanguagePack::Decoded LanguagePack::Decode(std::span<const std::uint8_t> bytes, int selectedLanguage) {
    Decoded result;
    try {
        PackReader reader(bytes);
        std::vector<std::string> ids = ReadIds(reader);
        result.numLanguages = reader.ReadLength("language count");
        // Created only after the ids and the language count were read, so a pack that breaks
        // earlier leaves no table. A break inside a later block keeps the texts read so far. A
        // selectedLanguage that matches no block leaves the table empty without an error.
        result.table.emplace();
        for (int block = 0; block < result.numLanguages; ++block)
            result.languageNames.push_back(
                ReadBlock(reader, ids, block, block == selectedLanguage ? &*result.table : nullptr));
    } catch (const PackError& error) {
        result.error = error.message;
    }
    return result;
}

void LanguagePack::Create(std::span<const std::uint8_t> bytes, int selectedLanguage) {
    loadStarted = true;
    // Stays -1 if decoding fails, even though a partly filled table may still be stored below and
    // serve lookups.
    currentLanguageID = -1;
    Decoded decoded = Decode(bytes, selectedLanguage);
    numLanguages = decoded.numLanguages;
    StringTranslations = std::move(decoded.table);
    if (!decoded.error.empty()) {
        engine::Log::Error("LanguagePack error: " + decoded.error);
        return;
    }
    currentLanguageID = selectedLanguage;
}

void LanguagePack::Load() {
    // Set before anything can fail, so a missing asset is reported once and not retried on every
    // lookup; Reset allows another try.
    loadStarted = true;
    DeviceLocale device = deviceOverride ? *deviceOverride : DeviceLocale::FromEnvironment();
    languageID = LanguageIdFor(device.language, device.country);
    engine::Log::Debug("LanguagePack Init id: " + std::to_string(languageID));
    auto bytes = (assets ? *assets : DefaultAssets()).LoadBytes("gameTexts");
    if (!bytes) {
        engine::Log::Error("LanguagePack error: asset gameTexts is missing");
        return;
    }
    Create(*bytes, languageID);
}

void LanguagePack::EnsureLoaded() {
    if (!loadStarted) Load();
}

bool LanguagePack::IsLanguageLoaded() {
    EnsureLoaded();
    return StringTranslations.has_value();
}

std::string LanguagePack::GetTranslatedString(const std::string& id) {
    EnsureLoaded();
    if (!StringTranslations) return "NO_LANG";
    auto it = StringTranslations->find(id);
    return it == StringTranslations->end() ? id : it->second;
}

bool LanguagePack::IsStringExists(const std::string& id) {
    EnsureLoaded();
    return StringTranslations && StringTranslations->contains(id);
}

int LanguagePack::LanguageIdFor(const std::string& language, const std::string& country) {
    static const std::map<std::string, int> ids = {
        {"German", 1}, {"Spanish", 2}, {"Italian", 3}, {"French", 4}, {"Portuguese", 5}, {"Turkish", 7},
    };
    // Must come before the map lookup, which would give block 5 for Portuguese whatever the
    // country. Portuguese with Brazil gives 6, with another or no country 5, and a language not in
    // the map gives DEFAULT_LANGUAGE.
    if (language == "Portuguese" && country == "Brazil") return 6;
    auto it = ids.find(language);
    return it == ids.end() ? DEFAULT_LANGUAGE : it->second;
}

void LanguagePack::SetDeviceLanguage(std::string language, std::string country) {
    // Only stored here; Load reads it. Once a load has started, Reset must come first, and since
    // Reset clears this override too, the order is Reset, SetDeviceLanguage, then a lookup.
    deviceOverride = DeviceLocale{std::move(language), std::move(country)};
}

void LanguagePack::SetAssets(const engine::Assets* source) {
    assets = source;
}

void LanguagePack::Reset() {
    languageID = DEFAULT_LANGUAGE;
    numLanguages = 0;
    currentLanguageID = -1;
    StringTranslations.reset();
    // Lets the next lookup load the pack again.
    loadStarted = false;
    deviceOverride.reset();
    assets = nullptr;
}

} // namespace QuillonGames
