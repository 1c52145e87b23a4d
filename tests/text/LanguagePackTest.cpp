/*
 * Feeds hand-built binary packs to the language pack loader and checks the lookups and the errors
 * it logs. A pack holds a list of ids, then one block per language with its texts in the order of
 * those ids. Loading walks the blocks up to the selected one and keeps only that one's texts in a
 * static table. The outcome has three grades: no table at all, a table with language id -1 after
 * an error part way, and a complete load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "text/LanguagePack.h"
#include "text/PackBytes.h"

namespace QuillonGames {
namespace {

using testing::PackBytes;
using testing::RawBlock;

// The pack is static, so it is reset on both sides of a test; the log capture belongs to one test
// alone.
class LanguagePackTest : public ::testing::Test {
protected:
    void SetUp() override { LanguagePack::Reset(); }
    void TearDown() override { LanguagePack::Reset(); }

    engine::LogCapture log;
};

// The position in this list ties an id to its text in each block.
const std::vector<std::string> kIds = {"TID_A", "TID_B", "TID_C"};

// Builds the pack afresh on each call, so a test may cut or change its copy.
std::vector<std::uint8_t> TwoLanguagePack() {
    return PackBytes(kIds, {{u"English", {u"Apple", u"Bear", u"Cub"}, {}},
                            {u"Deutsch", {u"Apfel", u"Bär", u"Junges"}, {}}});
}

TEST_F(LanguagePackTest, SelectedBlockGivesExactlyItsTexts) {
    LanguagePack::Create(TwoLanguagePack(), 1);

    ASSERT_TRUE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), 1);
    EXPECT_EQ(LanguagePack::NumLanguages(), 2);
    // Decode hands out the table itself, so the comparison also catches surplus entries, which
    // single lookups would miss.
    auto decoded = LanguagePack::Decode(TwoLanguagePack(), 1);
    EXPECT_EQ(*decoded.table,
              (LanguagePack::Table{{"TID_A", "Apfel"}, {"TID_B", "Bär"}, {"TID_C", "Junges"}}));
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_B"), "Bär");
    EXPECT_TRUE(LanguagePack::IsStringExists("TID_C"));
    EXPECT_TRUE(log.Lines().empty());
}

// Once a table is loaded, an unknown id comes back as itself; IsStringExists tells this from a
// real text.
TEST_F(LanguagePackTest, MissingIdReturnsTheId) {
    LanguagePack::Create(TwoLanguagePack(), 0);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_UNKNOWN"), "TID_UNKNOWN");
    EXPECT_FALSE(LanguagePack::IsStringExists("TID_UNKNOWN"));
}

TEST_F(LanguagePackTest, OtherBlocksAreSkippedUndecoded) {
    // Block 0 holds a lone surrogate and a text over the length limit: both only matter when decoded.
    std::u16string tooLong(LanguagePack::MAX_STRING_LETTERS + 1, u'x');
    // The last list of each block holds additional byte strings, one of them empty. They have to
    // be stepped over correctly for block 1 to be found.
    auto pack = PackBytes({"TID_A", "TID_B"}, {{u"Broken", {u"\xD800", tooLong}, {"blob", ""}},
                                               {u"Good", {u"one", u"two"}, {"extra"}}});
    LanguagePack::Create(pack, 1);

    EXPECT_EQ(LanguagePack::CurrentLanguageID(), 1);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "one");
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_B"), "two");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguagePackTest, TextsDecodeFromUtf16) {
    // The ids and the texts pair up by position. MAXIMUM has exactly the allowed length, so the
    // limit is inclusive.
    auto pack = PackBytes({"EMPTY", "EMOJI", "MIXED", "LONE_HIGH", "LONE_LOW", "MAXIMUM"},
                          {{u"",
                            {u"", u"\U0001F600", u"Grüße 😀 çà", u"a\xD83D", u"\xDE00z",
                             std::u16string(LanguagePack::MAX_STRING_LETTERS, u'é')}}});
    LanguagePack::Create(pack, 0);

    ASSERT_EQ(LanguagePack::CurrentLanguageID(), 0);
    EXPECT_EQ(LanguagePack::GetTranslatedString("EMPTY"), "");
    // An empty text is an entry of its own, unlike a missing id.
    EXPECT_TRUE(LanguagePack::IsStringExists("EMPTY"));
    // The emoji is a surrogate pair in UTF-16 and becomes one four-byte UTF-8 sequence.
    EXPECT_EQ(LanguagePack::GetTranslatedString("EMOJI"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(LanguagePack::GetTranslatedString("MIXED"), "Grüße 😀 çà");
    // Half a surrogate pair becomes U+FFFD, and the letter beside it is kept.
    EXPECT_EQ(LanguagePack::GetTranslatedString("LONE_HIGH"), "a\uFFFD");
    EXPECT_EQ(LanguagePack::GetTranslatedString("LONE_LOW"), "\uFFFDz");
    // The limit counts UTF-16 letters, not bytes: 1536 times é, at two bytes each, gives 3072.
    EXPECT_EQ(LanguagePack::GetTranslatedString("MAXIMUM").size(), 2u * LanguagePack::MAX_STRING_LETTERS);
}

// Asking for block 5 of 2 is no error: the id is kept, the table stays empty and lookups return
// their id.
TEST_F(LanguagePackTest, LanguageBeyondTheBlocksGivesAnEmptyTable) {
    LanguagePack::Create(TwoLanguagePack(), 5);

    EXPECT_TRUE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), 5);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "TID_A");
}

// NO_LANG means that there is no table at all, in contrast to the id returned when a loaded table
// lacks an entry.
TEST_F(LanguagePackTest, NoTableBeforeLoadingGivesNoLang) {
    engine::Assets nothing(std::vector<std::filesystem::path>{});
    LanguagePack::SetAssets(&nothing);

    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "NO_LANG");
    EXPECT_FALSE(LanguagePack::IsLanguageLoaded());
    EXPECT_FALSE(LanguagePack::IsStringExists("TID_A"));
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), -1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LanguagePack error: asset gameTexts is missing"));
    // The lookup above starts the loading; this counts the attempts by the line each one logs.
    auto loads = std::count_if(log.Lines().begin(), log.Lines().end(), [](const engine::LogLine& line) {
        return line.text.starts_with("LanguagePack Init id: ");
    });
    EXPECT_EQ(loads, 1) << "loading is tried once, not on every lookup";
}

TEST_F(LanguagePackTest, BrokenIdSectionLeavesNoTable) {
    auto pack = TwoLanguagePack();
    // Bytes 0 to 3 hold the id count and 4 to 7 the first number of entry 0, so the id's length at
    // byte 8 finds only 2 of its 4 bytes.
    pack.resize(10); // inside the first id
    LanguagePack::Create(pack, 0);

    EXPECT_FALSE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "NO_LANG");
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error,
                "LanguagePack error: pack ends inside length of id 0 (4 bytes needed, 2 left) at byte 8"));
}

// An error inside the texts keeps those already read. The table counts as loaded, but the language
// id of -1 marks it as incomplete.
TEST_F(LanguagePackTest, TruncatedBlockKeepsWhatWasRead) {
    auto pack = TwoLanguagePack();
    pack.resize(pack.size() - 6); // cuts "Junges", the last text of block 1
    LanguagePack::Create(pack, 1);

    EXPECT_TRUE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), -1);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "Apfel");
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_B"), "Bär");
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_C"), "TID_C");
    EXPECT_TRUE(log.HasFragment("LanguagePack error: pack ends inside text TID_C of language 1"));
}

// The first text for an id wins. Loading stops at the repeated id, so TID_C after it is never
// stored.
TEST_F(LanguagePackTest, DuplicateIdInTheSelectedBlockEndsLoading) {
    auto pack = PackBytes({"TID_A", "TID_B", "TID_A", "TID_C"}, {{u"", {u"first", u"b", u"second", u"c"}}});
    LanguagePack::Create(pack, 0);

    EXPECT_EQ(LanguagePack::CurrentLanguageID(), -1);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "first");
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_B"), "b");
    EXPECT_FALSE(LanguagePack::IsStringExists("TID_C"));
    EXPECT_TRUE(log.HasFragment("duplicate text TID_A of language 0 at byte"));
}

TEST_F(LanguagePackTest, BadLengthsAreReportedWithTheirPlace) {
    struct Case {
        const char* name;
        std::int32_t length;
        const char* message;
    };
    // The byte is where the faulty read starts. The id count takes 4 bytes, the entry 17, the
    // language count 4 and the empty name 4, so the text length sits at 29 and its letters at 33.
    // A length of 1000 needs 2000 bytes, two per letter, and the pack ends right there.
    const Case cases[] = {
        {"negative", -2, "length of text TID_A of language 0 is negative (-2) at byte 29"},
        {"over the limit", LanguagePack::MAX_STRING_LETTERS + 1,
         "length of text TID_A of language 0 is 1537, over the limit of 1536 at byte 29"},
        {"past the end", 1000,
         "pack ends inside text TID_A of language 0 (2000 bytes needed, 0 left) at byte 33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the table and the log of the previous case, so the message found belongs to this
        // one.
        LanguagePack::Reset();
        log.Clear();
        // id count, id entry (4 + 4 + 5 + 4 bytes), language count, empty name, then the text length.
        LanguagePackWriter writer;
        writer.WriteInt(1);
        writer.WriteInt(0);
        writer.WriteUtf8("TID_A");
        writer.WriteInt(0);
        writer.WriteInt(1);
        writer.WriteUtf16(u"");
        // Written as a bare number with no letters after it, so each bad length reaches the reader
        // unchanged.
        writer.WriteInt(c.length);
        LanguagePack::Create(writer.Bytes(), 0);

        EXPECT_EQ(LanguagePack::CurrentLanguageID(), -1);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, std::string("LanguagePack error: ") + c.message))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
}

// Cuts the pack at every length from 0 to one byte short. Selecting the last block makes the
// reader need all the bytes, down to the additional data behind the texts, so each cut has to give
// an error.
TEST_F(LanguagePackTest, EveryTruncationIsReportedNeverOverread) {
    auto pack = PackBytes(kIds, {{u"English", {u"Apple", u"Bear", u"Cub"}, {"x"}},
                                 {u"Deutsch", {u"Apfel", u"Bär", u"Junges"}, {"yz"}}});
    for (size_t length = 0; length < pack.size(); ++length) {
        std::vector<std::uint8_t> cut(pack.begin(), pack.begin() + static_cast<long>(length));
        auto decoded = LanguagePack::Decode(cut, 1);
        EXPECT_NE(decoded.error, "") << "cut at " << length;
    }
    // The uncut pack decodes cleanly, so the errors above come from the cuts.
    EXPECT_EQ(LanguagePack::Decode(pack, 1).error, "");
}

// With no ids the blocks hold no texts, yet they are still counted and the selected one loads as
// an empty table.
TEST_F(LanguagePackTest, EmptyPackHasNoIds) {
    auto pack = PackBytes({}, {{u"English", {}}, {u"Deutsch", {}}});
    LanguagePack::Create(pack, 1);

    EXPECT_TRUE(LanguagePack::IsLanguageLoaded());
    EXPECT_EQ(LanguagePack::NumLanguages(), 2);
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), 1);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "TID_A");
}

// No Create call here: the first lookup maps German to block 1, whatever the country, and loads
// the pack. The second lookup uses the same table, so the loading line appears once.
TEST_F(LanguagePackTest, FirstLookupLoadsTheDeviceLanguageOnce) {
    engine::Assets assets(std::vector<std::filesystem::path>{});
    // Registers the bytes under the asset name the loader asks for.
    assets.AddBytes("gameTexts", TwoLanguagePack());
    LanguagePack::SetAssets(&assets);
    LanguagePack::SetDeviceLanguage("German", "Austria");

    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_C"), "Junges");
    EXPECT_EQ(LanguagePack::LanguageID(), 1);
    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_A"), "Apfel");
    EXPECT_EQ(log.Count("LanguagePack Init id: 1"), 1);
}

// Sets no assets, so the game's own pack is read. Its 8 blocks match the ids 0 to 7 of the
// language choice, with Turkish last.
TEST_F(LanguagePackTest, BuiltPackLoadsFromTheDefaultAssets) {
    LanguagePack::SetDeviceLanguage("Turkish");

    EXPECT_EQ(LanguagePack::GetTranslatedString("TID_YES"), "Evet");
    EXPECT_EQ(LanguagePack::CurrentLanguageID(), 7);
    EXPECT_EQ(LanguagePack::NumLanguages(), 8);
}

} // namespace
} // namespace QuillonGames
