#pragma once
// The game's one logger, a line is the message text alone. Debug lines trace state changes for
// developers; standard error shows them only after SetStderrLevel(Debug) (--verbose).
// Tests swap the sink with LogCapture to assert on the lines they expect.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes a line for developers: state changes and traces.
    static void Debug(std::string_view message);
    /// Writes an information line.
    static void Info(std::string_view message);
    /// Writes a warning line.
    static void Warning(std::string_view message);
    /// Writes an error line.
    static void Error(std::string_view message);
    /// Writes a line at the given level.
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink SetSink(Sink sink);
    /// Lowest level written to standard error by the default sink (Info unless changed).
    static void SetStderrLevel(LogLevel level);
};

/// Captures every line written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// True when some line at any level equals `text` exactly.
    bool Has(std::string_view text) const;
    /// True when some line at `level` equals `text` exactly.
    bool Has(LogLevel level, std::string_view text) const;
    /// True when some line contains `fragment`.
    bool HasFragment(std::string_view fragment) const;
    /// Number of lines equal to `text`.
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

} // namespace engine
