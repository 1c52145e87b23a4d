// The game's command line as a user meets it: the real binary, its exit status (0 success, 1 the
// run failed, 2 a mistake on the command line) and the words that say what to do instead.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/ChildProcesses.h"
#include "app/CommandLineChecks.h"
#include "app/CommandLineLanguage.h"
#include "text/LanguagePack.h"

namespace fs = std::filesystem;

namespace {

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
    fs::path dir = fs::temp_directory_path() / ("bubblecub-cli-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs every case as its own game process, a few at once, and checks what each ended with.
    void Expect(const std::vector<Case>& cases) {
        std::vector<std::vector<std::string>> commands;
        for (const auto& c : cases) {
            commands.push_back({BUBBLECUB_GAME_BINARY});
            commands.back().insert(commands.back().end(), c.args.begin(), c.args.end());
        }
        const auto outcomes = ChildProcesses::RunAll(commands, 3);
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const std::string printed = outcomes[i].err + outcomes[i].out;
            std::string line;
            for (const auto& arg : c.args)
                line += " " + arg;
            EXPECT_EQ(outcomes[i].exitCode, c.exitCode) << "bubblecub" << line << "\n" << printed;
            EXPECT_NE(printed.find(c.says), std::string::npos)
                << "bubblecub" << line << " should say \"" << c.says << "\", said:\n"
                << printed;
            if (!c.neverSays.empty()) {
                EXPECT_EQ(printed.find(c.neverSays), std::string::npos)
                    << "bubblecub" << line << " should not say \"" << c.neverSays << "\", said:\n"
                    << printed;
            }
        }
    }
};

} // namespace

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
        {{"levels"}, 2, "subcommand is required"},
        {{"levels", "show", "abc"}, 2, "'abc' is not a number"},
        {{"levels", "report", "--jobs", "0"}, 2, "--jobs: 0 is too small"},
        {{"levels", "report", "--levels", "x"}, 2, "--levels wants N or A-B"},
        {{"texts"}, 2, "subcommand is required"},
        {{"texts", "dump", "pack", "--language", "-1"}, 2, "--language: -1 is too small"},
    });
}

TEST_F(CommandLineTest, ARunThatCannotBeDoneExitsOneNamingWhy) {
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

TEST_F(CommandLineTest, GoodRunsExitZeroAndPrintOnlyWhatAPlayerNeeds) {
    const std::vector<std::string> level{"--headless", "--frames", "5", "--level", "1"};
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

TEST_F(CommandLineTest, AHeadlessScreenshotIsDrawnOffScreen) {
    const fs::path shot = dir / "shot.png";
    Expect({{{"--headless", "--level", "1", "--frames", "10", "--screenshot", shot.string()}, 0, ""}});
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot << " was not written";
    EXPECT_GT(fs::file_size(shot), 10'000u) << "a frame of the game, not an empty picture";
}

TEST(CommandLineChecks, WholeNumbersKeepToTheirRangeWithoutWrapping) {
    struct Case {
        const char* text;
        const char* problem; // empty when accepted
    };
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
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.text;
        else
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << ": " << problem;
    }
    // A seed takes all 64 bits and not one more.
    const auto top = std::numeric_limits<std::uint64_t>::max();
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
    for (size_t block = 0; block < names.size(); ++block) {
        auto locale = CommandLineLanguage::Locale(names[block]);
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
        if (!locale) continue;
        EXPECT_EQ(locale->language, c.language) << c.lang;
        EXPECT_EQ(locale->country, c.country) << c.lang;
    }
}
