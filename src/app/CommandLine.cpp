/*
 * Declares the game's options with CLI11, parses argv and turns the outcome into an exit status.
 * AddGameOptions binds the options to a RunOptions, apart from the size and verbose values, which
 * land in locals of RunCommandLine. Option checks and subcommands both run inside app.parse, so a
 * bad value arrives as a ParseError for ExitStatus, and a subcommand is already finished when
 * parse returns. Only when no subcommand was used are the log level, window size and language
 * settled and the options handed to the starter or the Runner.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <limits>

#include "app/CommandLineChecks.h"
#include "app/CommandLineLanguage.h"
#include "app/GameVersion.h"
#include "app/LevelsCommands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/TextsCommands.h"
#include "platform/Log.h"

namespace {

using Checks = CommandLineChecks;

// Exit statuses, the same for every option and subcommand.
constexpr int kUsageError = 2;

// Fits a 32-bit long (at most 2,147,483,647), so the bound holds on platforms where long is no
// wider than int.
constexpr long kMaxFrames = 1'000'000'000;
// One day: 24 * 3600 seconds.
constexpr double kMaxSeconds = 86400;

// CLI11 keeps references to o, size and verbose and writes them while parsing, so all three must
// outlive the app.parse call.
void AddGameOptions(CLI::App& app, RunOptions& o, std::string& size, bool& verbose) {
    app.add_flag("--headless", o.headless,
                 "Run without a window or audio device, at a fixed 1/60 s frame time");
    // The lower bound is written 0L because Whole deduces one type from both bounds; a plain 0
    // would be an int beside a long and would not compile.
    app.add_option("--frames", o.frames, "Run this many frames, then exit (0: until the window closes)")
        ->type_name("N")
        ->check(Checks::Whole(0L, kMaxFrames));
    app.add_option("--level", o.level, "Start level N directly instead of the title screen and the map")
        ->type_name("N")
        ->check(Checks::Whole(1, Checks::kMaxLevel));
    app.add_flag("--autoplay", o.autoplay, "A bot aims and shoots through the real input path");
    app.add_flag("--stay", o.stay,
                 "With --autoplay: stay on the windows that end the level instead of ending the run "
                 "(until the window closes or --max-seconds)");
    // The type is spelled out because the bounds have different types, and so that the whole
    // unsigned 64-bit range is accepted.
    app.add_option("--seed", o.seed, "Seed of the game's random source (same seed, same run)")
        ->type_name("N")
        ->check(Checks::Whole<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--max-seconds", o.maxSeconds,
                   "Stop a run after this many seconds of game time (an autoplay run: 600 unless given)")
        ->type_name("S")
        ->check(Checks::Real(0, kMaxSeconds));
    app.add_flag("--result-json", o.resultJson,
                 "Print the level's result as one JSON line when the run ends");
    app.add_flag("--check", o.check,
                 "Check the game's rules after every frame; a broken rule ends the run with exit status 1");
    app.add_option("--screenshot", o.screenshot,
                   "Write the last frame to this PNG file (with --frames; with --headless it is drawn "
                   "off screen)")
        ->type_name("FILE.png");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved profile (default: $XDG_DATA_HOME/bubblecub, else "
                   "~/.local/share/bubblecub). Headless, autoplay and screenshot runs save only here")
        ->type_name("DIR");
    app.add_option("--assets", o.assetsDir,
                   "Folder of the game's assets, with LevelEditorBase.json and Levels/ (default: the "
                   "installed or built ones)")
        ->type_name("DIR");
    // No check is attached, so an unknown name does not end parsing with a usage error;
    // CheckLanguage deals with it afterwards.
    app.add_option("--lang", o.language,
                   "Language of the texts: " + CommandLineLanguage::List() +
                       ", or a locale name such as "
                       "de or pt_BR (default: your locale's)")
        ->type_name("NAME");
    // Kept as text because a CLI11 check can only accept or refuse a value. RunCommandLine reads
    // the text a second time to get the width and height.
    app.add_option("--size", size, "Window size in pixels (default 540x960)")
        ->type_name("WxH")
        ->check(Checks::Size());
    app.add_flag("--mute", o.mute, "No sound");
    // The match is exact, including case: "Map" is refused.
    app.add_option("--scene", o.scene, "Start in this scene instead of the title screen (splash, map)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"splash", "map"}));
    app.add_option("--record", o.record,
                   "Write the run's replay (its start, every input event and frame time) to this file")
        ->type_name("FILE");
    app.add_option("--replay", o.replay,
                   "Play this replay back (headless or in a window); exit status 1 when its result differs")
        ->type_name("FILE")
        ->check(Checks::ExistingFile("a replay written with --record"));
    app.add_option("--window", o.window,
                   "Open this window by name 3 s after start (MenuSettings, Help, Credits, MenuPause, ...); "
                   "a window that does not open fails the run")
        ->type_name("NAME");
    app.add_flag("-v,--verbose", verbose, "Also print the developer's trace: state changes, windows shown");
}

// CLI11's own exit codes differ per kind of mistake; ours are 0, 1 (a failed run) and 2 (usage).
int ExitStatus(const CLI::App& app, const CLI::ParseError& e) {
    // app.exit also prints the message, or the help or version text, so it has to be called even
    // where its code is replaced below. For a failed command, codes 0 and 2 are kept and any other
    // becomes 1: 3 turns into 1.
    const int code = app.exit(e);
    // A command that failed throws RuntimeError after printing why.
    if (e.get_name() == "RuntimeError") return code == 0 || code == kUsageError ? code : 1;
    // CLI11 raises --help and --version as ParseErrors too, with code 0, so they must stay a
    // success. What remains is a mistake in the arguments, such as a value refused by its check,
    // and becomes 2.
    return code == 0 ? 0 : kUsageError;
}

// An unknown --lang does not stop the game: it plays in the locale's language.
void CheckLanguage(RunOptions& o) {
    // Empty means the option was not given. A name that Locale understands is left as typed, not
    // replaced by the locale it stands for.
    if (o.language.empty() || CommandLineLanguage::Locale(o.language)) return;
    std::cerr << "--lang: the game has no texts in '" << o.language << "'; the languages are "
              << CommandLineLanguage::List()
              << " (or a locale name such as de or pt_BR). Playing in your locale's language.\n";
    // From here on the run looks as if --lang had not been given, so the choice of language falls
    // back to the locale.
    o.language.clear();
}

// What a player needs beyond the options: the keys and where the profile lives.
constexpr const char* kFooter = R"(
Keys (the mouse works as a finger: press and drag to aim, release to shoot):
  aim                        arrow keys (Shift: fine; Up: straight up), gamepad left stick or pad (left shoulder: fine aim)
  shoot                      Space, gamepad A
  swap the bubbles           Tab, gamepad X
  back                       Escape, gamepad B or Start (closes a window, pauses, asks to quit)
  a window's main button     Enter, gamepad Y
  full screen or window      F11

The profile (gems, settings, stars and scores) is settings.db in $XDG_DATA_HOME/bubblecub, else
~/.local/share/bubblecub; Settings > Reset progress starts afresh. More in the README (installed
in share/doc/bubblecub): the rules, level files, translations.)";

} // namespace

int RunCommandLine(int argc, char** argv, const GameStarter& start) {
    CLI::App app{"bubblecub: a level-based bubble shooter.\n"
                 "Without a subcommand the game starts (on the map, or in the level given by --level).\n"
                 "Exit status: 0 success, 1 the run or command failed, 2 a mistake on the command line."};
    app.set_version_flag("--version", std::string("bubblecub ") + kGameVersion);
    RunOptions options;
    std::string size;
    bool verbose = false;
    AddGameOptions(app, options, size, verbose);
    QuillonGames::TextsCommands texts = QuillonGames::AddTextsCommands(app);
    // Handed to the levels commands before parsing and returned only if that subcommand was used;
    // like the options, it must stay alive through app.parse.
    int levelsExit = 0;
    LevelsCommands::Add(app, levelsExit, std::cout);
    // Set after the subcommands, which would otherwise repeat it under their own help.
    app.footer(kFooter);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return ExitStatus(app, e);
    }
    // Subcommands did their work during parsing.
    if (texts.texts->parsed()) return 0;
    // get_subcommand throws when no subcommand has this name, so the string must match the one
    // LevelsCommands::Add registers.
    if (app.get_subcommand("levels")->parsed()) return levelsExit;
    if (verbose) engine::Log::SetStderrLevel(engine::LogLevel::Debug);
    // The returned message can be dropped because the same check already passed during parsing.
    // Without --size the call is skipped, and width and height keep the values RunOptions starts
    // with.
    if (!size.empty()) Checks::SizeProblem(size, options.width, options.height);
    CheckLanguage(options);
    // The default GameStarter is an empty std::function, which tests false, so the game then runs
    // here in a Runner.
    return start ? start(options) : Runner(options).Run();
}
