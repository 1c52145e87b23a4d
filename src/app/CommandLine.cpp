#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/GameVersion.h"
#include "app/LevelsCommands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/TextsCommands.h"

namespace {

void AddGameOptions(CLI::App& app, RunOptions& o, std::string& size) {
    app.add_flag("--headless", o.headless,
                 "Run without a window or audio device, at a fixed 1/60 s frame time");
    app.add_option("--frames", o.frames, "Run this many frames, then exit (0: until the window closes)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--level", o.level, "Start level N directly instead of the map")
        ->check(CLI::PositiveNumber);
    app.add_flag("--autoplay", o.autoplay, "A bot aims and shoots through the real input path");
    app.add_flag("--stay", o.stay,
                 "With --autoplay: stay on the windows that end the level instead of ending the run "
                 "(until the window closes or --max-seconds)");
    app.add_option("--seed", o.seed, "Seed of the game's random source (same seed, same run)");
    app.add_option("--max-seconds", o.maxSeconds,
                   "Stop a run after this many seconds of game time (an autoplay run: 600 unless given)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--result-json", o.resultJson,
                 "Print the level's result as one JSON line when the run ends");
    app.add_flag("--check", o.check,
                 "Check the game's rules after every frame; a broken rule ends the run with exit status 1");
    app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file (with --frames)");
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the saved profile (default: $XDG_DATA_HOME/bubblecub)");
    app.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: the build's own)");
    app.add_option("--lang", o.language,
                   "Language of the texts (English, German, Spanish, Italian, French, "
                   "Portuguese, Brazilian, Turkish)");
    app.add_option("--size", size, "Window size in pixels, WxH (default 540x960)");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_option("--scene", o.scene, "Start in this scene instead of the title screen (splash, map)")
        ->check(CLI::IsMember({"splash", "map"}));
    app.add_option("--record", o.record,
                   "Write the run's replay (its start, every input event and frame time) to this file");
    app.add_option("--replay", o.replay,
                   "Play this replay back (headless or in a window); exit status 1 when its result differs")
        ->check(CLI::ExistingFile);
    app.add_option("--window", o.window,
                   "Open this window by name 3 s after start (MenuSettings, Help, Credits, MenuPause, ...)");
}

bool ParseSize(const std::string& text, RunOptions& o) {
    if (text.empty()) return true;
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 90 || h < 160)
        return false;
    o.width = w;
    o.height = h;
    return true;
}

} // namespace

int RunCommandLine(int argc, char** argv, const GameStarter& start) {
    CLI::App app{"bubblecub: a level-based bubble shooter.\n"
                 "Without a subcommand the game starts (on the map, or in the level given by --level)."};
    app.set_version_flag("--version", std::string("bubblecub ") + kGameVersion);
    RunOptions options;
    std::string size;
    AddGameOptions(app, options, size);
    QuillonGames::TextsCommands texts = QuillonGames::AddTextsCommands(app);
    int levelsExit = 0;
    LevelsCommands::Add(app, levelsExit, std::cout);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // Subcommands did their work during parsing.
    if (texts.texts->parsed()) return 0;
    if (app.get_subcommand("levels")->parsed()) return levelsExit;
    if (!ParseSize(size, options)) {
        std::fprintf(stderr, "--size wants WxH with W >= 90 and H >= 160, got '%s'\n", size.c_str());
        return 2;
    }
    return start ? start(options) : Runner(options).Run();
}
