#pragma once
// The command line: game options and the designers' and translators' subcommands.

#include <functional>
#include <string>

#include "app/RunOptions.h"

/// Starts the game with the options parsed; returns the process exit status.
using GameStarter = std::function<int(RunOptions)>;

/// Parses argv and runs what it asks for; returns the process exit status. The game itself is
/// started by `start` (the browser's driver hands the loop to the page); by default it runs here.
int RunCommandLine(int argc, char** argv, const GameStarter& start = {});
