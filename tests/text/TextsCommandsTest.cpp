/*
 * Drives the build and dump commands through the real argument parser and checks exit codes,
 * output and messages. RunCommandLine builds a new parser for each call and captures both standard
 * streams, so a test can build a pack in one call and dump it in the next, with files as the only
 * link between them. The fixture supplies a temporary folder for those files. Failures are
 * expected to reach the caller as exit code 1 with a message on the error stream, and a failed
 * build must leave no pack behind.
 */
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
    // The parser expects the program name first. The pointers added below refer to the strings in
    // args, which must stay unchanged until parsing is done.
    std::vector<const char*> argv = {"bubblecub"};
    for (const auto& arg : args)
        argv.push_back(arg.c_str());

    std::ostringstream out, err;
    // The old buffers are kept because they must be put back before out and err are destroyed;
    // otherwise std::cout and std::cerr would point at dead buffers.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    CommandRun run;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(commands.texts->parsed());
    } catch (const CLI::ParseError& error) {
        // Only a parse that ends in an error sets the code; a normal return leaves it at 0. The
        // message goes directly to the two local streams.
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
        // The folder is named after the running test, so tests do not share files, and it is
        // cleared first in case an earlier run ended before TearDown.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("bubblecub_cmd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // Binary mode keeps the bytes as given; text mode would change line-end bytes on Windows.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
};

TEST_F(TextsCommandsTest, BuildThenDumpGivesOneLanguageAsJson) {
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // command opens it.
    std::ofstream(dir_ / "texts.json") << R"({"languages": ["English", "German"],
               "texts": {"TID_YES": {"English": "Yes", "German": "Ja"},
                         "TID_QUOTE": {"English": "say \"hi\"", "German": "Grüß \"dich\""}}})";
    ASSERT_EQ(RunCommandLine({"texts", "build", PathOf("texts.json"), PathOf("pack.bytes")}).exitCode, 0);

    // Languages are numbered from 0 in source order, so 1 is German.
    CommandRun dump = RunCommandLine({"texts", "dump", PathOf("pack.bytes"), "--language", "1"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(nlohmann::json::parse(dump.out),
              (nlohmann::json{{"TID_YES", "Ja"}, {"TID_QUOTE", "Grüß \"dich\""}}));
}

TEST_F(TextsCommandsTest, BrokenSourceFailsTheBuild) {
    // TID_A has a text in German, which the language list does not declare.
    std::ofstream(dir_ / "texts.json")
        << R"({"languages": ["English"], "texts": {"TID_A": {"German": "a"}}})";
    CommandRun run = RunCommandLine({"texts", "build", PathOf("texts.json"), PathOf("pack.bytes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("texts build: " + PathOf("texts.json") + ": TID_A:"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pack.bytes"));
}

// Each unreadable pack ends the dump with exit 1, nothing on standard output, and a message that
// names the file and says what is wrong (the folder and the non-UTF-8 id used to throw).
TEST_F(TextsCommandsTest, UnreadablePacksFailTheDumpWithAReason) {
    auto damaged = testing::PackBytes({"TID_A", "TID_B"}, {{u"English", {u"a", u"b"}}});
    // The cut falls at the very end of the block, where the count of extras was written last.
    damaged.resize(damaged.size() - 3);
    Write("damaged.bytes", damaged);
    // The byte 0xFF cannot occur in UTF-8. The message has to show such bytes as escapes to stay
    // readable itself.
    Write("binary_id.bytes", testing::PackBytes({"TID_\xFF\x01", "TID_B"}, {{u"English", {u"a", u"b"}}}));
    Write("two.bytes", testing::PackBytes({"TID_A"}, {{u"English", {u"a"}}, {u"Türkçe", {u"b"}}}));
    std::filesystem::create_directories(dir_ / "folder.bytes");

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // For the last case, two languages have the numbers 0 and 1, so 2 is the first number out of
    // range.
    const Case cases[] = {
        {{PathOf("damaged.bytes")}, PathOf("damaged.bytes") + ": pack ends inside"},
        {{PathOf("missing.bytes")}, PathOf("missing.bytes") + ": cannot be read"},
        {{PathOf("folder.bytes")}, PathOf("folder.bytes") + ": is a folder, not a file"},
        {{PathOf("binary_id.bytes")},
         PathOf("binary_id.bytes") + ": the id \"TID_\\xFF\\x01\" is not valid UTF-8"},
        {{PathOf("two.bytes"), "--language", "2"},
         PathOf("two.bytes") + ": there is no language 2; the pack holds 0 English, 1 Türkçe"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"texts", "dump"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CommandRun run = RunCommandLine(args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // A search from the back limited to position 0 can match only at the start, so this
        // demands that the message begins with the command and the file.
        EXPECT_EQ(run.err.rfind("texts dump: " + c.error, 0), 0u) << run.err;
    }
}

TEST_F(TextsCommandsTest, SourceWithAnOverflowingNumberFailsTheBuild) {
    // 1e999 is valid JSON syntax but exceeds the range of a double. The JSON library reports that
    // as an out-of-range error, not a parse error, so it needs handling of its own.
    std::ofstream(dir_ / "texts.json")
        << R"({"languages": ["English"], "texts": {"TID_A": {"English": 1e999}}})";
    CommandRun run = RunCommandLine({"texts", "build", PathOf("texts.json"), PathOf("pack.bytes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("texts build: " + PathOf("texts.json") + ": a number is out of range"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pack.bytes"));

    // A folder as source must be refused by name too, just as the dump refuses one as a pack.
    std::filesystem::create_directories(dir_ / "folder.json");
    CommandRun folder = RunCommandLine({"texts", "build", PathOf("folder.json"), PathOf("pack.bytes")});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.err.find(PathOf("folder.json") + ": is a folder, not a file"), std::string::npos)
        << folder.err;
}

} // namespace
} // namespace QuillonGames
