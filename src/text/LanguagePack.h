#pragma once
// Player-visible texts by id, for the player's language, read from the binary "gameTexts" asset.
// Class-wide: the first call of any lookup loads the pack once (device language -> block).
//
// Pack layout, integers 32-bit signed big-endian:
//   idCount, idCount x { int (unused), id as int byte length + UTF-8, int (unused) },
//   languageCount, languageCount x { name as int length + UTF-16BE units (skipped),
//     idCount x text as int length + UTF-16BE units, extraCount, extraCount x { int length + bytes } }.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "text/DeviceLocale.h"

namespace QuillonGames {

class LanguagePack {
public:
    /// Longest id (bytes) and text (UTF-16 units) a pack may hold.
    static constexpr int MAX_STRING_LETTERS = 1536;
    static constexpr int DEFAULT_LANGUAGE = 0;

    using Table = std::map<std::string, std::string>;

    /// What one language block of a pack decodes to; `error` is empty when the pack was whole.
    struct Decoded {
        std::optional<Table> table; // absent when the pack broke before its language blocks
        int numLanguages = 0;
        std::vector<std::string> languageNames; // of the blocks read, in block order
        std::string error;
    };

    /// True once the text table exists (loads the pack on first use).
    static bool IsLanguageLoaded();
    /// Text of `id`; "NO_LANG" when no table could be made; `id` itself when the pack lacks it.
    static std::string GetTranslatedString(const std::string& id);
    /// True when the loaded table holds `id`.
    static bool IsStringExists(const std::string& id);

    /// Replaces the table with block `selectedLanguage` of a pack; logs an error for a damaged pack.
    /// Counts as the load: later lookups do not read the asset again.
    static void Create(std::span<const std::uint8_t> bytes, int selectedLanguage);
    /// Decodes block `selectedLanguage` of a pack without touching the class-wide table.
    static Decoded Decode(std::span<const std::uint8_t> bytes, int selectedLanguage);

    /// Block position for a device language and country given as English names.
    static int LanguageIdFor(const std::string& language, const std::string& country);
    /// Uses this language and country instead of the device's at the next load (--lang).
    static void SetDeviceLanguage(std::string language, std::string country = "");
    /// Loads the pack through these assets (not owned; must outlive the pack's use); null = default roots.
    static void SetAssets(const engine::Assets* assets);
    /// Forgets the table, the language override and the assets, as at start-up (tests).
    static void Reset();

    /// Block position chosen for the device.
    static int LanguageID() { return languageID; }
    /// Number of language blocks in the loaded pack.
    static int NumLanguages() { return numLanguages; }
    /// Block the table was read from; -1 while nothing loaded completely.
    static int CurrentLanguageID() { return currentLanguageID; }

    /// Kept for the game's start-up sequence; the pack loads itself on first use.
    static void Init() {}
    /// Kept for callers of the old trace hook; writes nothing.
    static void Log(const std::string&) {}

private:
    static void EnsureLoaded();
    static void Load();

    inline static int languageID = DEFAULT_LANGUAGE;
    inline static int numLanguages = 0;
    inline static int currentLanguageID = -1;
    inline static std::optional<Table> StringTranslations;
    inline static bool loadStarted = false;
    inline static std::optional<DeviceLocale> deviceOverride;
    inline static const engine::Assets* assets = nullptr;
};

} // namespace QuillonGames
