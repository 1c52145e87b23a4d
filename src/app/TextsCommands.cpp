/*
 * Adds the "texts" commands to a CLI11 app and carries them out. Registration binds the arguments
 * to option structs and sets callbacks, which run during parsing: one builds a pack from a source
 * file, the other reads a pack, checks it and prints one language as JSON. Failures all go through
 * FailCommand, whose exception ends the parse.
 */
#include "app/TextsCommands.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommandLineChecks.h"
#include "text/LanguagePack.h"
#include "text/LanguagePackWriter.h"
#include "text/Utf16.h"
#include "text/WholeFile.h"

namespace QuillonGames {
namespace {

struct BuildOptions {
    std::string source;
    std::string pack;
};

struct DumpOptions {
    std::string pack;
    int language = 0;
};

// Never returns, so callers may use a value right after the check that guards it.
[[noreturn]] void FailCommand(const std::string& message) {
    std::cerr << message << '\n';
    throw CLI::RuntimeError(1);
}

void RunBuild(const BuildOptions& options) {
    std::string error;
    if (!LanguagePackWriter::BuildFile(options.source, options.pack, error))
        FailCommand("texts build: " + error);
}

// Control bytes, and every non-ASCII byte of a text that is not UTF-8, as \xHH: a message never
// echoes raw binary to the terminal.
std::string Printable(const std::string& text) {
    // Judged for the whole text: one bad sequence makes every non-ASCII byte come out escaped.
    const bool utf8 = Utf16::FromUtf8(text).has_value();
    std::string out;
    for (unsigned char c : text) {
        // The backslash is escaped as well (as \x5C), so a \x in the output is always an escape
        // and never part of the text.
        if ((c >= 0x20 && c < 0x7F && c != '\\') || (utf8 && c >= 0x80)) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            // The high half of the byte comes first: 0x1B gives 1, then B.
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
        }
    }
    return out;
}

// "0 English, 1 German, ..." for the message about a block the pack does not have.
std::string ListLanguages(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i ? ", " : "") + std::to_string(i) + " " + Printable(names[i]);
    return list.empty() ? "no language at all" : list;
}

// Ids are printed as JSON keys, so they must be UTF-8.
void RequireUtf8Ids(const LanguagePack::Table& table, const std::string& pack) {
    for (const auto& entry : table)
        if (!Utf16::FromUtf8(entry.first))
            FailCommand("texts dump: " + pack + ": the id \"" + Printable(entry.first) +
                        "\" is not valid UTF-8");
}

void RunDump(const DumpOptions& options) {
    std::string error;
    auto bytes = WholeFile::Read(options.pack, error);
    if (!bytes) FailCommand("texts dump: " + error);
    LanguagePack::Decoded decoded = LanguagePack::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), options.language);
    if (!decoded.error.empty()) FailCommand("texts dump: " + options.pack + ": " + decoded.error);
    // Checked after the decoding error, because the number of languages comes from the decoded
    // pack, and before the table is dereferenced below.
    if (options.language >= decoded.numLanguages)
        FailCommand("texts dump: " + options.pack + ": there is no language " +
                    std::to_string(options.language) + "; the pack holds " +
                    ListLanguages(decoded.languageNames));
    RequireUtf8Ids(*decoded.table, options.pack);
    std::cout << nlohmann::json(*decoded.table).dump(2) << '\n';
}

} // namespace

TextsCommands AddTextsCommands(CLI::App& app) {
    TextsCommands commands;
    commands.texts = app.add_subcommand("texts", "Build or inspect the language pack");
    // A bare "texts" is a usage error: exactly one of the two commands must follow.
    commands.texts->require_subcommand(1);

    // Shared with the callback, because CLI11 writes into these fields during parsing, after this
    // function has returned. Capturing the pointer by value keeps them alive.
    auto build = std::make_shared<BuildOptions>();
    commands.build = commands.texts->add_subcommand("build", "Write the language pack of a texts source");
    commands.build->add_option("SRC", build->source, "Texts source (JSON)")->type_name("")->required();
    commands.build->add_option("OUT", build->pack, "Language pack to write")->type_name("")->required();
    commands.build->callback([build] { RunBuild(*build); });

    auto dump = std::make_shared<DumpOptions>();
    commands.dump = commands.texts->add_subcommand("dump", "Print one language of a pack as JSON");
    commands.dump->add_option("FILE", dump->pack, "Language pack to read")->type_name("")->required();
    // The help shows the field's value at this point, 0, which is also the block printed when the
    // option is left out.
    commands.dump->add_option("--language", dump->language, "Language block to print")
        ->type_name("N")
        ->capture_default_str()
        ->check(CommandLineChecks::Whole(0, 255));
    commands.dump->callback([dump] { RunDump(*dump); });
    return commands;
}

} // namespace QuillonGames
