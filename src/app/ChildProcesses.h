#pragma once
// Runs commands as child processes, a bounded number at a time, and collects what each printed.
// The commands are argument lists handed to the program as they are: no shell reads them.

#include <functional>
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

    /// Plays a command inside a copy of this process; gives its exit status.
    using InProcess = std::function<int(const std::vector<std::string>& command)>;

    /// Runs every command, at most `jobs` at once (at least one), and returns their outcomes
    /// in the order of the commands. `commands[i][0]` is the program's path. With `inProcess`,
    /// each child is a fork of this process that calls it instead of starting the program anew
    /// (the program must then be this one): a child of its own per command all the same, so a
    /// crash or a stray value stays with its command.
    static std::vector<Outcome> RunAll(const std::vector<std::vector<std::string>>& commands, unsigned jobs,
                                       const InProcess& inProcess = {});
};
