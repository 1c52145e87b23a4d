#pragma once
// What the fuzz targets share: a silent log, input as text, scratch files and a way to stop
// when a reader breaks a promise it makes to the game.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// The game's log lines would drown the fuzzer's own output.
inline void Silence() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

/// A folder of this process for the files a target writes; in memory where the system has a
/// place for that, since the store's saves wait for the disk.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const auto base = std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0
                              ? memory
                              : std::filesystem::temp_directory_path();
        auto path = base / ("bubblecub-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A promise of a reader is broken: stop, so the fuzzer keeps the input that shows it.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

inline void Expect(bool holds, const std::string& what) {
    if (!holds) Broken(what);
}

/// True when a message holds no byte a terminal takes as a control.
inline bool Printable(std::string_view message) {
    for (unsigned char byte : message)
        if (byte < 0x20 || byte == 0x7F) return false;
    return true;
}

} // namespace fuzz
