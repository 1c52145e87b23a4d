#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/TextsCommands.h"
#include "text/PackBytes.h"

namespace QuillonGames {
namespace {

// Runs the game's command line with the texts commands and returns its exit code.
struct CommandRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

CommandRun RunCommandLine(std::vector<std::string> args) {
    CLI::App app("bubblecub");
    TextsCommands commands = AddTextsCommands(app);
    std::vector<const char*> argv = {"bubblecub"};
    for (const auto& arg : args)
        argv.push_back(arg.c_str());

    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    CommandRun run;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(commands.texts->parsed());
    } catch (const CLI::ParseError& error) {
        run.exitCode = app.exit(error, out, err);
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class TextsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("bubblecub_cmd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
};

TEST_F(TextsCommandsTest, BuildThenDumpGivesOneLanguageAsJson) {
    std::ofstream(dir_ / "texts.json") << R"({"languages": ["English", "German"],
               "texts": {"TID_YES": {"English": "Yes", "German": "Ja"},
                         "TID_QUOTE": {"English": "say \"hi\"", "German": "Grüß \"dich\""}}})";
    ASSERT_EQ(RunCommandLine({"texts", "build", PathOf("texts.json"), PathOf("pack.bytes")}).exitCode, 0);

    CommandRun dump = RunCommandLine({"texts", "dump", PathOf("pack.bytes"), "--language", "1"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(nlohmann::json::parse(dump.out),
              (nlohmann::json{{"TID_YES", "Ja"}, {"TID_QUOTE", "Grüß \"dich\""}}));
}

TEST_F(TextsCommandsTest, BrokenSourceFailsTheBuild) {
    std::ofstream(dir_ / "texts.json")
        << R"({"languages": ["English"], "texts": {"TID_A": {"German": "a"}}})";
    CommandRun run = RunCommandLine({"texts", "build", PathOf("texts.json"), PathOf("pack.bytes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("texts build: " + PathOf("texts.json") + ": TID_A:"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pack.bytes"));
}

TEST_F(TextsCommandsTest, DamagedPackFailsTheDump) {
    auto pack = testing::PackBytes({"TID_A", "TID_B"}, {{u"English", {u"a", u"b"}}});
    pack.resize(pack.size() - 3);
    Write("damaged.bytes", pack);

    CommandRun run = RunCommandLine({"texts", "dump", PathOf("damaged.bytes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("texts dump: " + PathOf("damaged.bytes") + ": pack ends inside"),
              std::string::npos)
        << run.err;

    CommandRun missing = RunCommandLine({"texts", "dump", PathOf("missing.bytes")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

} // namespace
} // namespace QuillonGames
