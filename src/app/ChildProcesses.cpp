#include "app/ChildProcesses.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

extern char** environ;

namespace {

struct Running {
    size_t index = 0;
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// A pipe whose read end the parent keeps; the write end becomes the child's stream `target`.
// Both ends close on exec, so no other child inherits them and each stream ends with its child.
bool Redirect(posix_spawn_file_actions_t& actions, int fds[2], int target) {
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_adddup2(&actions, fds[1], target);
    return true;
}

void CloseBoth(int fds[2]) {
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0) close(fds[i]);
}

// The child's end of its streams is in place of its own; what it prints goes to the parent.
[[noreturn]] void PlayForked(const std::vector<std::string>& command, const ChildProcesses::InProcess& play,
                             int out[2], int err[2]) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    CloseBoth(out);
    CloseBoth(err);
    int status = 1;
    try {
        status = play(command);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    std::fflush(nullptr);
    // The parent's exit handlers and static objects are the parent's to end.
    _exit(status);
}

pid_t Fork(const std::vector<std::string>& command, const ChildProcesses::InProcess& play, int out[2],
           int err[2], std::string& failure) {
    // What the parent has buffered would otherwise be printed again by the child.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) PlayForked(command, play, out, err);
    if (pid < 0) failure = std::string("fork: ") + std::strerror(errno);
    return pid;
}

Running Start(const std::vector<std::string>& command, size_t index, ChildProcesses::Outcome& outcome,
              const ChildProcesses::InProcess& inProcess) {
    Running child;
    child.index = index;
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (command.empty() || !Redirect(actions, out, STDOUT_FILENO) || !Redirect(actions, err, STDERR_FILENO)) {
        outcome.failure = command.empty() ? "no program given" : std::string("pipe: ") + std::strerror(errno);
        posix_spawn_file_actions_destroy(&actions);
        CloseBoth(out);
        CloseBoth(err);
        return child;
    }
    if (inProcess) {
        child.pid = Fork(command, inProcess, out, err, outcome.failure);
    } else {
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (int error = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
            error != 0) {
            outcome.failure = "cannot start " + command[0] + ": " + std::strerror(error);
            child.pid = -1;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (child.pid <= 0) {
        close(out[0]);
        close(err[0]);
        child.pid = -1;
        return child;
    }
    child.out = out[0];
    child.err = err[0];
    return child;
}

// Reads what is there; closes the stream at its end.
void Drain(int& fd, std::string& into) {
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
    }
}

void Reap(const Running& child, ChildProcesses::Outcome& outcome) {
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.failure = std::string("killed by signal ") + strsignal(WTERMSIG(status));
    }
}

// Waits until some stream has something, then reads it; reaps the children whose streams ended.
void Service(std::vector<Running>& running, std::vector<ChildProcesses::Outcome>& outcomes) {
    std::vector<pollfd> polled;
    for (const Running& child : running)
        for (int fd : {child.out, child.err})
            if (fd >= 0) polled.push_back({fd, POLLIN, 0});
    if (!polled.empty() && poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) return;
    for (Running& child : running) {
        ChildProcesses::Outcome& outcome = outcomes[child.index];
        for (const pollfd& p : polled) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (p.fd == child.out) Drain(child.out, outcome.out);
            if (p.fd == child.err) Drain(child.err, outcome.err);
        }
    }
    std::erase_if(running, [&](const Running& child) {
        if (child.out >= 0 || child.err >= 0) return false;
        Reap(child, outcomes[child.index]);
        return true;
    });
}

} // namespace

std::vector<ChildProcesses::Outcome>
ChildProcesses::RunAll(const std::vector<std::vector<std::string>>& commands, unsigned jobs,
                       const InProcess& inProcess) {
    // A child that dies before reading nothing of ours must not take the parent with it.
    signal(SIGPIPE, SIG_IGN);
    std::vector<Outcome> outcomes(commands.size());
    std::vector<Running> running;
    size_t next = 0;
    const size_t limit = std::max(1u, jobs);
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && running.size() < limit) {
            Running child = Start(commands[next], next, outcomes[next], inProcess);
            if (child.pid > 0) running.push_back(child);
            ++next;
        }
        if (!running.empty()) Service(running, outcomes);
    }
    return outcomes;
}
