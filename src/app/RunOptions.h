#pragma once
// What the command line asks the game to do.

#include <cstdint>
#include <optional>
#include <string>

struct RunOptions {
    bool headless = false;
    /// Frames to run; 0 runs until the window closes (or the level ends with --autoplay).
    long frames = 0;
    /// Start this level directly instead of the map.
    std::optional<int> level;
    bool autoplay = false;
    /// The run goes on after the autoplay's level ended (its end windows stay up).
    bool stay = false;
    std::uint64_t seed = 1;
    /// Upper bound of a run in game seconds; 0 for none.
    double maxSeconds = 0;
    bool resultJson = false;
    /// Check the game's rules after every frame; a broken rule ends the run.
    bool check = false;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    std::string language;
    /// Scene to start in without --level ("splash", the title screen, unless given).
    std::string scene;
    /// A window to open once the scene has settled (a developer shortcut for screenshots).
    std::string window;
    int width = 540;
    int height = 960;
    bool mute = false;
    /// Write the run's replay to this file.
    std::string record;
    /// Play this replay back and compare its result with the recorded one.
    std::string replay;
};
