/*
 * Sends each message to one process-wide sink, or to standard error through spdlog while that sink
 * is empty. The level methods all go through Write. LogCapture installs a sink that stores lines
 * and puts the earlier one back when destroyed, so nested captures must end in reverse order of
 * their creation.
 */
#include "platform/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

// Built on first use and then shared, so a level set by SetStderrLevel holds for later lines.
std::shared_ptr<spdlog::logger> StderrLogger() {
    static auto logger = [] {
        auto l =
            std::make_shared<spdlog::logger>("bubblecub", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumerators.
    return spdlog::level::info;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

} // namespace

void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // An installed sink receives every level, Debug included, and keeps the line off standard
    // error; the level filter belongs to the spdlog logger alone.
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The message is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    StderrLogger()->log(ToSpd(level), "{}", message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetStderrLevel(LogLevel level) {
    StderrLogger()->set_level(ToSpd(level));
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while installed. The text is
    // copied because a view may not outlive the call.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Has(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text == text) return true;
    return false;
}

bool LogCapture::HasFragment(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text == text) ++n;
    return n;
}

} // namespace engine
