#pragma once
// Runs commands as child processes, a bounded number at a time, and collects what each printed.
// The commands are argument lists handed to the program as they are: no shell reads them.

#include <string>
#include <vector>

class ChildProcesses {
public:
    struct Outcome {
        std::string out;
        std::string err;
        /// The exit status; -1 when the program could not be started or was killed by a signal.
        int exitCode = -1;
        /// Why the program did not start or how it ended abnormally; empty otherwise.
        std::string failure;
    };

    /// Runs every command, at most `jobs` at once (at least one), and returns their outcomes
    /// in the order of the commands. `commands[i][0]` is the program's path.
    static std::vector<Outcome> RunAll(const std::vector<std::vector<std::string>>& commands, unsigned jobs);
};
