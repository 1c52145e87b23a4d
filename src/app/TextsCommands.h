#pragma once
// Translator commands on the game's command line:
//   texts build SRC OUT           writes the language pack of a texts source
//   texts dump FILE --language N  prints block N of a pack as one JSON object id -> text
// A command that fails prints why on standard error and throws CLI::RuntimeError(1), which
// CLI11's parse/exit turn into exit code 1; success leaves the exit code 0.

#include <CLI/CLI.hpp>

namespace QuillonGames {

struct TextsCommands {
    CLI::App* texts = nullptr; // parsed() is true when the game should exit instead of starting
    CLI::App* build = nullptr;
    CLI::App* dump = nullptr;
};

/// Registers the "texts" subcommand and its two commands on `app`; they run during app.parse().
TextsCommands AddTextsCommands(CLI::App& app);

} // namespace QuillonGames
