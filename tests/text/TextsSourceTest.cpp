/*
 * Follows the game's texts from the JSON source to the binary pack and back. The shipped source is
 * loaded, packed in memory and decoded once per language, and the game's own code is scanned as
 * plain text so that the ids and string joins in it agree with that source. Small inline sources
 * then pin the parser's messages and length limits, a hand-written byte list pins the pack layout,
 * and a fixture with a temporary folder covers building a pack on disk. The shipped source and the
 * code are both found from BUBBLECUB_ASSETS_DIR, which must be defined at compile time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "text/LanguagePack.h"
#include "text/LanguagePackWriter.h"
#include "text/TextsSource.h"

namespace QuillonGames {
namespace {

const std::filesystem::path kRealSource =
    std::filesystem::path(BUBBLECUB_ASSETS_DIR) / "texts/gameTexts.json";

TEST(TextsSourceTest, RealSourceReadsBackInEveryLanguage) {
    std::string error;
    auto source = TextsSource::Load(kRealSource, error);
    ASSERT_TRUE(source) << error;
    // Order counts, not just membership: a name's position here is the index passed to Decode
    // below. Adding a language means changing this list and the 8 below.
    EXPECT_EQ(source->languages,
              (std::vector<std::string>{"English", "German", "Spanish", "Italian", "French", "Portuguese",
                                        "Brazilian Portuguese", "Turkish"}));
    auto pack = LanguagePackWriter::Build(*source);
    for (size_t lang = 0; lang < source->languages.size(); ++lang) {
        SCOPED_TRACE(source->languages[lang]);
        auto decoded = LanguagePack::Decode(pack, static_cast<int>(lang));
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.numLanguages, 8);
        // Equal sizes, together with every id being found below, mean the pack neither drops an id
        // nor adds one of its own.
        ASSERT_EQ(decoded.table->size(), source->ids.size());
        for (size_t k = 0; k < source->ids.size(); ++k) {
            EXPECT_EQ(decoded.table->at(source->ids[k]), source->texts[lang][k]) << source->ids[k];
            // An empty text packs as a zero length and would compare equal after decoding, so it
            // needs a check of its own.
            EXPECT_NE(source->texts[lang][k], "") << source->ids[k];
        }
    }
}

// The game's own source files, read as text.
std::vector<std::pair<std::string, std::string>> GameSources() {
    std::vector<std::pair<std::string, std::string>> files;
    // The macro must not end in a slash: parent_path would then drop only the slash, and src would
    // be looked for inside the assets folder. A missing root makes the iterator below throw, so a
    // wrong path fails the test instead of giving an empty list.
    const auto root = std::filesystem::path(BUBBLECUB_ASSETS_DIR).parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().lexically_relative(root).string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return files;
}

// Every id the code names in full is in the source; ids the code builds from a prefix and a
// number are listed here.
TEST(TextsSourceTest, RealSourceHasEveryIdTheGameUses) {
    std::set<std::string> used;
    // The quotes are part of the match and group 1 leaves them out. The last character must be a
    // letter or digit, so a bare prefix such as "TID_HELP_" is not taken for an id.
    const std::regex literal(R"re("(TID_[A-Z0-9_]*[A-Z0-9])")re");
    for (const auto& [file, text] : GameSources())
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            used.insert((*it)[1]);
    // Has to come before the built ids are added: those alone are 20 + 3 + 4 = 27 and would pass
    // this check even if the scan had found nothing.
    EXPECT_GT(used.size(), 20u) << "the scan found the code's ids";
    // Numbering starts at 1, so {"TID_HELP_", 4} stands for TID_HELP_1 to TID_HELP_4. The counts
    // are kept by hand and must follow the code that builds the ids.
    for (const auto& [prefix, count] :
         {std::pair{"TID_TUTORIAL_", 20}, {"TID_PERFECT_", 3}, {"TID_HELP_", 4}})
        for (int i = 1; i <= count; ++i)
            used.insert(prefix + std::to_string(i));

    std::string error;
    auto source = TextsSource::Load(kRealSource, error);
    ASSERT_TRUE(source) << error;
    for (const auto& id : used)
        EXPECT_NE(std::find(source->ids.begin(), source->ids.end(), id), source->ids.end()) << id;
}

// Punctuation glued to a translation in code is punctuation no translator can set: French wants a
// no-break space before a colon. Joins go through a format text (TextFormat).
TEST(TextsSourceTest, NoCodeGluesPunctuationToATranslation) {
    // Matches a call whose arguments hold no parentheses, then a plus and a literal whose first
    // character after any blanks is one of : ; ! ?. For example, Text("TID_A") + ": " is caught,
    // while Text("TID_A") + " x" is not.
    const std::regex glued(R"re((GetTranslatedString|Text|LabelValue)\([^()]*\)\s*\+\s*"\s*[:;!?])re");
    for (const auto& [file, text] : GameSources()) {
        std::smatch match;
        EXPECT_FALSE(std::regex_search(text, match, glued)) << file << ": " << match.str();
    }
}

TEST(TextsSourceTest, BrokenSourcesSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The misspelt "Englsh" must be an error, since skipping it would silently lose a translation.
    // The last case matters because JSON readers commonly keep just one of two equal keys without
    // a word.
    const Case cases[] = {
        {R"({"languages": ["English"], "texts": {"TID_A": {"English": "a"})", "not valid JSON"},
        {R"([1, 2])", "the top level must be an object"},
        {R"({"texts": {}})", "\"languages\" must be a non-empty array"},
        {R"({"languages": [], "texts": {}})", "\"languages\" must be a non-empty array"},
        {R"({"languages": ["English", "English"], "texts": {}})", "language \"English\" is listed twice"},
        {R"({"languages": ["English", 3], "texts": {}})", "every language name must be a non-empty text"},
        {R"({"languages": ["English"]})", "\"texts\" must be an object of id -> texts"},
        {R"({"languages": ["English", "German"], "texts": {"TID_A": {"English": "a"}}})",
         "TID_A: the German text is missing"},
        {R"({"languages": ["English"], "texts": {"TID_A": {"English": "a", "Englsh": "b"}}})",
         "TID_A: \"Englsh\" is not one of the listed languages"},
        {R"({"languages": ["English"], "texts": {"TID_A": {"English": 5}}})",
         "TID_A: the English text is not a string"},
        {R"({"languages": ["English"], "texts": {"TID_A": "a"}})",
         "TID_A: must be an object of language -> text"},
        {R"({"languages": ["English"], "texts": {"": {"English": "a"}}})", "an id is empty"},
        {R"({"languages": ["English"], "texts": {"TID_A": {"English": "a"}, "TID_A": {"English": "b"}}})",
         "key \"TID_A\" appears twice in one object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TextsSource::Parse(c.json, error)) << c.json;
        // Looks for the fragment anywhere in the message, so the parser may put more detail around
        // it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n -> " << error;
    }
}

TEST(TextsSourceTest, TextsLongerThanTheReaderTakesAreRefused) {
    // One letter over the limit in each case. Ids are measured in bytes and texts in UTF-16 units,
    // but for these plain letters both counts are the same. The 1536 in the expected messages must
    // change along with MAX_STRING_LETTERS.
    std::string longId(LanguagePack::MAX_STRING_LETTERS + 1, 'I');
    std::string longText(LanguagePack::MAX_STRING_LETTERS + 1, 't');
    std::string error;
    EXPECT_FALSE(TextsSource::Parse(
        R"({"languages": ["English"], "texts": {")" + longId + R"(": {"English": "a"}}})", error));
    EXPECT_NE(error.find("longer than 1536 bytes"), std::string::npos) << error;
    EXPECT_FALSE(TextsSource::Parse(
        R"({"languages": ["English"], "texts": {"TID_A": {"English": ")" + longText + R"("}}})", error));
    EXPECT_NE(error.find("TID_A: the English text is longer than 1536 UTF-16 units"), std::string::npos)
        << error;
}

// Numbers take four bytes, highest byte first. The ids here take one byte per letter, while
// language names and texts are big-endian UTF-16 with their length counted in units: the emoji has
// length 2 and fills four bytes. Each language block holds its name, its texts in id order and a
// closing zero count.
TEST(TextsSourceTest, PackBytesFollowTheLayout) {
    TextsSource source{{"English", "Deutsch"}, {"A", "B"}, {{"x", ""}, {"ü", "😀"}}};
    // clang-format off
    std::vector<std::uint8_t> expected = {
        0, 0, 0, 2,                                          // id count
        0, 0, 0, 0,  0, 0, 0, 1, 'A',  0, 0, 0, 0,           // entry 0: index, "A", 0
        0, 0, 0, 1,  0, 0, 0, 1, 'B',  0, 0, 0, 0,           // entry 1
        0, 0, 0, 2,                                          // language count
        0, 0, 0, 7,  0, 'E', 0, 'n', 0, 'g', 0, 'l', 0, 'i', 0, 's', 0, 'h',
        0, 0, 0, 1,  0, 'x',                                 // "x"
        0, 0, 0, 0,                                          // ""
        0, 0, 0, 0,                                          // no extras
        0, 0, 0, 7,  0, 'D', 0, 'e', 0, 'u', 0, 't', 0, 's', 0, 'c', 0, 'h',
        0, 0, 0, 1,  0, 0xFC,                                // "ü"
        0, 0, 0, 2,  0xD8, 0x3D, 0xDE, 0x00,                 // U+1F600 as a surrogate pair
        0, 0, 0, 0,
    };
    // clang-format on
    EXPECT_EQ(LanguagePackWriter::Build(source), expected);
}

// Gives each test a folder named after it, so tests run side by side do not share files. The
// folder is also cleared in SetUp, because a run that was killed never reached TearDown.
class BuildFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("bubblecub_texts_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(BuildFileTest, WritesAPackIntoNewFolders) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before BuildFile reads it.
    std::ofstream(dir_ / "texts.json")
        << R"({"languages": ["English"], "texts": {"TID_A": {"English": "Aa"}}})";
    std::string error;
    ASSERT_TRUE(LanguagePackWriter::BuildFile(dir_ / "texts.json", dir_ / "out/deeper/pack.bytes", error))
        << error;

    std::ifstream in(dir_ / "out/deeper/pack.bytes", std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(*LanguagePack::Decode(bytes, 0).table, (LanguagePack::Table{{"TID_A", "Aa"}}));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out/deeper/pack.bytes.partial"));
}

TEST_F(BuildFileTest, BrokenSourceLeavesTheOldPack) {
    std::ofstream(dir_ / "pack.bytes") << "old";
    std::ofstream(dir_ / "texts.json") << R"({"languages": ["English"], "texts": {"TID_A": {}}})";
    std::string error;
    EXPECT_FALSE(LanguagePackWriter::BuildFile(dir_ / "texts.json", dir_ / "pack.bytes", error));
    // The message is the source's path followed by the parser's own text. The same string is
    // reused for the next call, and the exact comparison shows that it is replaced, not appended
    // to.
    EXPECT_EQ(error, (dir_ / "texts.json").string() + ": TID_A: the English text is missing");
    EXPECT_FALSE(LanguagePackWriter::BuildFile(dir_ / "missing.json", dir_ / "pack.bytes", error));
    EXPECT_EQ(error, (dir_ / "missing.json").string() + ": cannot be read");
    std::ifstream in(dir_ / "pack.bytes");
    // Neither failure may touch the pack. Opening the output before the source has been read and
    // checked would leave an empty file here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

} // namespace
} // namespace QuillonGames
