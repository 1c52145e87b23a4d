// The game's command line as a user meets it: the real binary, its exit status (0 success, 1 the
// run failed, 2 a mistake on the command line) and the words that say what to do instead.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildProcesses.h"
#include "app/CommandLineChecks.h"
#include "app/CommandLineLanguage.h"
#include "text/LanguagePack.h"

namespace fs = std::filesystem;

namespace {

// One run of the game and what it must end with. The argument list leaves out the binary's path,
// which Expect puts in front. An empty `says` accepts any output, because find("") succeeds at
// position 0, so such a row checks the exit status and, if given, the forbidden words.
struct Case {
    std::vector<std::string> args;
    int exitCode;
    /// Words the output (standard error, or standard output for --help) must hold.
    std::string says;
    /// Words it must not hold; empty for no such check.
    std::string neverSays = "";
};

class CommandLineTest : public ::testing::Test {
protected:
    // The process id keeps two test programs running at once out of each other's folder. Tests
    // within one program share the path and each starts with it empty, since TearDown removes it.
    fs::path dir = fs::temp_directory_path() / ("bubblecub-cli-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs every case as its own game process, a few at once, and checks what each ended with.
    void Expect(const std::vector<Case>& cases) {
        // Commands are built in the order of the cases, and the checks below pair outcomes[i] with
        // cases[i] by index, so both lists must keep the same order and length.
        std::vector<std::vector<std::string>> commands;
        for (const auto& c : cases) {
            commands.push_back({BUBBLECUB_GAME_BINARY});
            commands.back().insert(commands.back().end(), c.args.begin(), c.args.end());
        }
        const auto outcomes = ChildProcesses::RunAll(commands, 3);
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            // Both streams are joined, errors first, so a row need not say which one carries its
            // words, and a forbidden word fails the row wherever it was printed.
            const std::string printed = outcomes[i].err + outcomes[i].out;
            std::string line;
            for (const auto& arg : c.args)
                line += " " + arg;
            // The checks are EXPECT, not ASSERT, so one wrong row does not hide the results of the
            // rows after it. The rebuilt command line in the message tells which row failed.
            EXPECT_EQ(outcomes[i].exitCode, c.exitCode) << "bubblecub" << line << "\n" << printed;
            EXPECT_NE(printed.find(c.says), std::string::npos)
                << "bubblecub" << line << " should say \"" << c.says << "\", said:\n"
                << printed;
            // The guard is needed because find("") returns 0 rather than npos: without it each row
            // that leaves `neverSays` empty would fail.
            if (!c.neverSays.empty()) {
                EXPECT_EQ(printed.find(c.neverSays), std::string::npos)
                    << "bubblecub" << line << " should not say \"" << c.neverSays << "\", said:\n"
                    << printed;
            }
        }
    }
};

} // namespace

// Each row is matched as a substring, so many give just the start of the message. The "e+" on
// level 0 forbids a bound printed in exponent form. The two large seeds sit on either side of the
// 64-bit limit: 18446744073709551615 is quoted as the highest allowed, and one more is too large.
TEST_F(CommandLineTest, MistakesExitTwoAndSayWhatToGive) {
    Expect({
        {{"--level", "abc"}, 2, "--level: 'abc' is not a number; give a whole number from 1 to 9999"},
        {{"--level", "0"}, 2, "--level: 0 is too small; give a whole number from 1 to 9999", "e+"},
        {{"--level", "1.5"}, 2, "--level: '1.5' is not a whole number"},
        {{"--level"}, 2, "--level"},
        {{"--frames", "-1"}, 2, "--frames: -1 is too small"},
        {{"--frames", "99999999999999999999"}, 2, "--frames: 99999999999999999999 is too large"},
        {{"--seed", "-1"}, 2, "--seed: -1 is too small; give a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, 2, "--seed: 18446744073709551616 is too large"},
        {{"--max-seconds", "nan", "--headless"}, 2, "--max-seconds: 'nan' is not a number"},
        {{"--max-seconds", "inf", "--headless"}, 2, "--max-seconds: 'inf' is not a number"},
        {{"--max-seconds", "1e9"}, 2, "--max-seconds: 1e9 is too large; give a number from 0 to 86400"},
        {{"--size", "200x300x3"}, 2, "--size: '200x300x3' is not a window size; give WIDTHxHEIGHT"},
        {{"--size", "540x"}, 2, "--size: '540x' is not a window size"},
        {{"--size", "50x100"}, 2, "give a width from 90 to 8192 and a height from 160 to 8192"},
        {{"--bogus"}, 2, "--bogus"},
        {{"--headless"}, 2, "--headless needs --frames N or --max-seconds S"},
        {{"--scene", "level"}, 2, "--scene: level not in {splash,map}"},
        {{"--replay", "no-such.replay", "--headless"},
         2,
         "--replay: there is no file 'no-such.replay'; give a replay written with --record"},
        {{"levels"}, 2, "subcommand is required"},
        {{"levels", "show", "abc"}, 2, "'abc' is not a number"},
        {{"levels", "report", "--jobs", "0"}, 2, "--jobs: 0 is too small"},
        {{"levels", "report", "--levels", "x"}, 2, "--levels wants N or A-B"},
        {{"texts"}, 2, "subcommand is required"},
        {{"texts", "dump", "pack", "--language", "-1"}, 2, "--language: -1 is too small"},
    });
}

// These command lines are well formed, so the failure comes from doing the work and the status is
// 1, not 2. The unknown window gets 4 s, longer than the 3 s at which a window opens, while the
// MenuSettings row stops after 5 frames to end before that moment.
TEST_F(CommandLineTest, ARunThatCannotBeDoneExitsOneNamingWhy) {
    // Just a path: SetUp creates `dir` but nothing creates this folder inside it, so the assets,
    // levels and texts rows all meet something missing.
    const std::string noAssets = (dir / "no-assets").string();
    Expect({
        {{"--assets", noAssets, "--headless", "--frames", "2"},
         1,
         "--assets: no item catalogue " + noAssets + "/LevelEditorBase.json"},
        {{"--headless", "--frames", "2", "--level", "9999"}, 1, "Level 9999 cannot be played"},
        {{"--headless", "--max-seconds", "4", "--window", "Nope"},
         1,
         "--window: this scene has no window Nope"},
        {{"--headless", "--frames", "5", "--window", "MenuSettings"},
         1,
         "--window: the run ended before MenuSettings opened; it opens 3 s after the start"},
        {{"levels", "check", noAssets}, 1, "not a folder"},
        {{"texts", "dump", noAssets}, 1, "cannot be read"},
    });
}

// The same level runs with and without --verbose, and "GameState:" must be absent from the first
// and present in the second. The map run lasts 4 s, past the opening of MenuSettings at 3 s, so no
// complaint about --window may appear. An unknown language is reported but still ends with status
// 0.
TEST_F(CommandLineTest, GoodRunsExitZeroAndPrintOnlyWhatAPlayerNeeds) {
    const std::vector<std::string> level{"--headless", "--frames", "5", "--level", "1"};
    // Copying the plain run keeps the variants equal to it except for the added option, so a
    // difference in output comes from that option.
    std::vector<std::string> verbose = level;
    verbose.push_back("--verbose");
    std::vector<std::string> klingon = level;
    klingon.insert(klingon.end(), {"--lang", "Klingon"});
    Expect({
        {{"--help"},
         0,
         "Exit status: 0 success, 1 the run or command failed, 2 a mistake on the command line"},
        {{"--version"}, 0, "bubblecub"},
        {level, 0, "", "GameState:"},
        {verbose, 0, "GameState: "},
        {{"--headless", "--max-seconds", "4", "--scene", "map", "--window", "MenuSettings"},
         0,
         "",
         "--window"},
        {klingon, 0,
         "--lang: the game has no texts in 'Klingon'; the languages are English, German, Spanish, Italian, "
         "French, Portuguese, Brazilian, Turkish"},
    });
}

// The driver variables are set in the test's own process for the game process to inherit, and they
// stay set for tests that run later in the same program. No --headless is given, because the run
// must ask for a window to get the message.
TEST_F(CommandLineTest, AWindowWithoutADisplaySaysSo) {
    // SDL's dummy driver is what it falls back to on a machine without a display.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The run's data goes below `dir`, so TearDown removes it together with everything else.
    const std::string profile = (dir / "profile").string();
    Expect({{{"--frames", "3", "--level", "1", "--data-dir", profile},
             0,
             "No display: the game is running without a visible window"}});
}

TEST_F(CommandLineTest, AHeadlessScreenshotIsDrawnOffScreen) {
    const fs::path shot = dir / "shot.png";
    Expect({{{"--headless", "--level", "1", "--frames", "10", "--screenshot", shot.string()}, 0, ""}});
    std::ifstream png(shot, std::ios::binary);
    // Starting from zeros makes a missing or short file fail the comparison instead of comparing
    // leftover memory. A PNG file opens with a non-letter byte followed by the letters PNG, which
    // is why the comparison starts at magic + 1.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot << " was not written";
    // A picture of a single colour compresses to very little, so the size tells a drawn frame from
    // a blank one without comparing pixels.
    EXPECT_GT(fs::file_size(shot), 10'000u) << "a frame of the game, not an empty picture";
}

TEST(CommandLineChecks, WholeNumbersKeepToTheirRangeWithoutWrapping) {
    struct Case {
        const char* text;
        const char* problem; // empty when accepted
    };
    // WholeProblem returns an empty string for accepted text and a message otherwise. 4294967297
    // is 2^32 + 1, which would wrap to level 1 in 32 bits. 1e3 lies in range and is refused for
    // its spelling, while 1e5 is refused as too large, so the range is judged before the spelling.
    // Blanks around a number are refused too.
    const Case levels[] = {
        {"1", ""},
        {"9999", ""},
        {"10000", "10000 is too large; give a whole number from 1 to 9999"},
        {"-0", "-0 is too small; give a whole number from 1 to 9999"},
        {"", "'' is not a number; give a whole number from 1 to 9999"},
        {" 5", "' 5' is not a number"},
        {"5 ", "'5 ' is not a number"},
        {"0x10", "'0x10' is not a number"},
        {"1e3", "'1e3' is not a whole number"},
        {"1e5", "1e5 is too large"},
        {"2.0", "'2.0' is not a whole number"},
        {"4294967297", "4294967297 is too large"},
    };
    for (const auto& c : levels) {
        std::string problem = CommandLineChecks::WholeProblem(c.text, 1, CommandLineChecks::kMaxLevel);
        // Accepted rows need their own comparison: looking for an empty beginning succeeds in any
        // string, so the prefix check below would let an unexpected complaint pass.
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.text;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << ": " << problem;
    }
    // A seed takes all 64 bits and not one more.
    const auto top = std::numeric_limits<std::uint64_t>::max();
    // The type is given explicitly so the limits and the parsing use unsigned 64 bits. Wrapped to
    // 64 bits, the next number would become 0, which is in range, so it must be refused before it
    // is converted.
    EXPECT_EQ(CommandLineChecks::WholeProblem<std::uint64_t>("18446744073709551615", 0, top), "");
    EXPECT_NE(
        CommandLineChecks::WholeProblem<std::uint64_t>("18446744073709551616", 0, top).find("too large"),
        std::string::npos);
}

TEST(CommandLineChecks, SizesAreTwoSidesInRange) {
    struct Case {
        const char* text;
        bool accepted;
        int width, height;
    };
    // The rows walk both edges of each side: 90 and 8192 pass for the width while 89 and 8193
    // fail, and 160 passes for the height while 159 fails. The separator may be x or X, with no
    // blanks, and exactly two numbers are allowed.
    const Case cases[] = {
        {"540x960", true, 540, 960}, {"1280X720", true, 1280, 720},
        {"90x160", true, 90, 160},   {"8192x8192", true, 8192, 8192},
        {"89x160", false, 0, 0},     {"90x159", false, 0, 0},
        {"8193x960", false, 0, 0},   {"99999999999x960", false, 0, 0},
        {"540x960x3", false, 0, 0},  {"540 x 960", false, 0, 0},
        {"-540x960", false, 0, 0},   {"x960", false, 0, 0},
        {"540*960", false, 0, 0},    {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start at 0 and refused rows expect 0, so a refusal must not leave a half-read size
        // behind, such as the 540 of "540*960".
        int width = 0, height = 0;
        const std::string problem = CommandLineChecks::SizeProblem(c.text, width, height);
        EXPECT_EQ(problem.empty(), c.accepted) << c.text << ": " << problem;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }
}

TEST(CommandLineLanguage, EveryNameOfTheListOpensItsOwnBlockOfThePack) {
    const auto& names = CommandLineLanguage::Names();
    ASSERT_EQ(names.size(), 8u);
    // The position in the list is itself the expected language id, so reordering the names without
    // reordering the pack's blocks fails here. Names[0] must give id 0, names[7] id 7.
    for (size_t block = 0; block < names.size(); ++block) {
        auto locale = CommandLineLanguage::Locale(names[block]);
        // ASSERT stops the test here because the next line dereferences the locale.
        ASSERT_TRUE(locale) << names[block];
        EXPECT_EQ(QuillonGames::LanguagePack::LanguageIdFor(locale->language, locale->country),
                  static_cast<int>(block))
            << names[block];
    }
}

TEST(CommandLineLanguage, TakesNamesInAnyCaseAndLocaleNamesButNoOtherWord) {
    struct Case {
        const char* lang;
        const char* language; // nullptr: refused
        const char* country;
    };
    // Brazilian is not a language of its own but Portuguese with the country Brazil. Locale names
    // are split at the underscore and an encoding such as .UTF-8 is dropped. ja_JP is well formed
    // but its language is not offered, and "Germa" shows that the beginning of a name is not
    // enough.
    const Case cases[] = {
        {"german", "German", ""},
        {"TURKISH", "Turkish", ""},
        {"brazilian", "Portuguese", "Brazil"},
        {"Brazil", "Portuguese", "Brazil"},
        {"de", "German", ""},
        {"pt_BR", "Portuguese", "Brazil"},
        {"fr_CA.UTF-8", "French", "Canada"},
        {"en_US", "English", "United States"},
        {"Klingon", nullptr, ""},
        {"ja_JP", nullptr, ""},
        {"xx", nullptr, ""},
        {"Germa", nullptr, ""},
    };
    for (const auto& c : cases) {
        auto locale = CommandLineLanguage::Locale(c.lang);
        ASSERT_EQ(locale.has_value(), c.language != nullptr) << c.lang;
        // A refusal that was expected has no language or country to compare.
        if (!locale) continue;
        EXPECT_EQ(locale->language, c.language) << c.lang;
        EXPECT_EQ(locale->country, c.country) << c.lang;
    }
}

namespace {

// The README is looked up two folders above the test data. A file that cannot be opened gives an
// empty string, which the test checks before using it.
std::string Readme() {
    std::ifstream in(fs::path(BUBBLECUB_TEST_DATA) / ".." / ".." / "README.md");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The lines of `text` from the one starting with `heading` to the next heading or the end.
std::vector<std::string> Section(const std::string& text, const std::string& heading) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // A line starting with # opens the section only when it equals the heading exactly, and
        // closes it otherwise, so a deeper heading such as "### More" ends it as well. The heading
        // line itself is not returned.
        if (line.rfind('#', 0) == 0)
            inside = line == heading;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

/// The cells of a Markdown table row, trimmed; empty for a line that is not a row.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    if (row.rfind("| ", 0) != 0) return cells;
    // Dropping the first bar avoids an empty leading cell, and the closing bar adds none, because
    // getline finds nothing after it: "| a | b |" gives "a" and "b".
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        // A blank cell ends up empty: the search returns npos, so this erases everything, and in
        // the next line npos + 1 wraps to 0, which is a valid position in the empty string.
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
    }
    return cells;
}

/// True when `text` names `option` as a whole word ("--level" is not found in "--levels").
bool Names(const std::string& text, const std::string& option) {
    // The hyphen counts as part of a word, so an option is not found inside a longer hyphenated
    // one. The cast matters because isalnum is undefined for negative values, which bytes of
    // non-ASCII text can have as plain char.
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    // A rejected hit moves the search on by one character. In "--levels --level" the hit at 0
    // fails on the "s" after it, and the one at 9 counts.
    for (size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const size_t end = at + option.size();
        if ((at == 0 || !wordChar(text[at - 1])) && (end == text.size() || !wordChar(text[end]))) return true;
    }
    return false;
}

/// Every long option a help text lists ("  -v,--verbose  ..." gives "--verbose").
std::set<std::string> HelpOptions(const std::string& help) {
    std::set<std::string> options;
    // Anchoring to the two-space indent picks the option that a help line is about and passes over
    // options mentioned in descriptions.
    const std::regex option(R"(^  (?:-\w,)?(--[a-z][a-z-]*))");
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        std::smatch found;
        // --help and --version are left out, so the README need not name them and they do not
        // count in the comparison of rows below.
        if (std::regex_search(line, found, option) && found[1] != "--help" && found[1] != "--version")
            options.insert(found[1]);
    }
    return options;
}

} // namespace

// The README is where players and designers look first: what it says of the command line and the
// keys must be what the program does.
TEST_F(CommandLineTest, HelpAndReadmeAgreeOnOptionsAndKeys) {
    const std::string readme = Readme();
    ASSERT_FALSE(readme.empty()) << "README.md not found";
    // The game's own help must stay first, as outcomes[0] is used below for the option and key
    // tables.
    const std::vector<std::vector<std::string>> helps = {{"--help"},
                                                         {"levels", "check", "--help"},
                                                         {"levels", "show", "--help"},
                                                         {"levels", "report", "--help"},
                                                         {"texts", "build", "--help"},
                                                         {"texts", "dump", "--help"}};
    std::vector<std::vector<std::string>> commands;
    for (const auto& args : helps) {
        commands.push_back({BUBBLECUB_GAME_BINARY});
        commands.back().insert(commands.back().end(), args.begin(), args.end());
    }
    const auto outcomes = ChildProcesses::RunAll(commands, 3);
    for (size_t i = 0; i < helps.size(); ++i) {
        // Each command begins with the binary, so the plain --help has two entries and becomes
        // "the game", while four entries such as binary, levels, check, --help become "levels
        // check".
        const std::string command =
            commands[i].size() > 2 ? commands[i][1] + " " + commands[i][2] : "the game";
        ASSERT_EQ(outcomes[i].exitCode, 0) << command;
        for (const std::string& option : HelpOptions(outcomes[i].out))
            EXPECT_TRUE(Names(readme, option))
                << "the README does not tell of " << option << " of " << command;
    }
    const std::string& help = outcomes[0].out;
    const std::set<std::string> gameOptions = HelpOptions(help);
    int optionRows = 0;
    for (const std::string& row : Section(readme, "## Options")) {
        const auto cells = Cells(row);
        // Option rows start with a backquoted cell, which skips the table's header, its dashes and
        // ordinary text.
        if (cells.empty() || cells[0].rfind('`', 0) != 0) continue;
        ++optionRows;
        std::smatch found;
        ASSERT_TRUE(std::regex_search(cells[0], found, std::regex("--[a-z][a-z-]*"))) << row;
        EXPECT_TRUE(gameOptions.count(found[0]))
            << "the README's " << found[0] << " is not an option of the game";
    }
    // The loop above shows that each row names a real option; the equal count then catches an
    // option that has no row.
    EXPECT_EQ(optionRows, static_cast<int>(gameOptions.size())) << "one README row per option of --help";

    // Each key row of the README is one line of --help, its keyboard key and gamepad button together.
    const size_t keys = help.find("\nKeys");
    ASSERT_NE(keys, std::string::npos) << "--help lists no keys";
    std::istringstream in(help.substr(keys + 1));
    std::string heading;
    std::getline(in, heading);
    std::vector<std::string> keyLines;
    for (std::string line; std::getline(in, line) && !line.empty();)
        keyLines.push_back(line);
    int keyRows = 0;
    for (const std::string& row : Section(readme, "## Controls")) {
        const auto cells = Cells(row);
        // Key rows have four cells, with the keyboard key third and the gamepad button fourth. The
        // header, the dashes and rows without a keyboard key are passed over and not counted.
        if (cells.size() != 4 || cells[2].empty() || cells[2] == "keyboard" || cells[2].find("---") == 0)
            continue;
        ++keyRows;
        // A remark in brackets is cut off before the search. Without one, find gives npos and
        // substr keeps the whole cell.
        const std::string key = cells[2].substr(0, cells[2].find(" ("));
        const auto line = std::find_if(keyLines.begin(), keyLines.end(), [&](const std::string& l) {
            return l.find(key) != std::string::npos;
        });
        // ASSERT, because the checks below dereference the line that was found.
        ASSERT_NE(line, keyLines.end()) << "--help does not list the key " << key;
        // The whole cell is searched, since Shift may stand in the bracketed remark that was cut
        // from `key`.
        if (cells[2].find("Shift") != std::string::npos) {
            EXPECT_NE(line->find("Shift"), std::string::npos) << *line;
        }
        if (!cells[3].empty()) {
            EXPECT_NE(line->find("gamepad " + cells[3]), std::string::npos) << *line << " lacks " << cells[3];
        }
    }
    EXPECT_EQ(keyRows, static_cast<int>(keyLines.size())) << "one README row per key line of --help";
}
