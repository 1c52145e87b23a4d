#pragma once
// The command line: game options and the designers' and translators' subcommands.

#include <functional>
#include <string>

/// Parses argv and runs what it asks for; returns the process exit status.
int RunCommandLine(int argc, char** argv);
