#include "app/TextsCommands.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "text/LanguagePack.h"
#include "text/LanguagePackWriter.h"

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

[[noreturn]] void FailCommand(const std::string& message) {
    std::cerr << message << '\n';
    throw CLI::RuntimeError(1);
}

void RunBuild(const BuildOptions& options) {
    std::string error;
    if (!LanguagePackWriter::BuildFile(options.source, options.pack, error))
        FailCommand("texts build: " + error);
}

void RunDump(const DumpOptions& options) {
    std::ifstream in(options.pack, std::ios::binary);
    if (!in) FailCommand("texts dump: " + options.pack + ": cannot be read");
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    LanguagePack::Decoded decoded = LanguagePack::Decode(bytes, options.language);
    if (!decoded.error.empty()) FailCommand("texts dump: " + options.pack + ": " + decoded.error);
    std::cout << nlohmann::json(*decoded.table).dump(2) << '\n';
}

} // namespace

TextsCommands AddTextsCommands(CLI::App& app) {
    TextsCommands commands;
    commands.texts = app.add_subcommand("texts", "Build or inspect the language pack");
    commands.texts->require_subcommand(1);

    auto build = std::make_shared<BuildOptions>();
    commands.build = commands.texts->add_subcommand("build", "Write the language pack of a texts source");
    commands.build->add_option("SRC", build->source, "Texts source (JSON)")->required();
    commands.build->add_option("OUT", build->pack, "Language pack to write")->required();
    commands.build->callback([build] { RunBuild(*build); });

    auto dump = std::make_shared<DumpOptions>();
    commands.dump = commands.texts->add_subcommand("dump", "Print one language of a pack as JSON");
    commands.dump->add_option("FILE", dump->pack, "Language pack to read")->required();
    commands.dump->add_option("--language", dump->language, "Language block to print")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    commands.dump->callback([dump] { RunDump(*dump); });
    return commands;
}

} // namespace QuillonGames
