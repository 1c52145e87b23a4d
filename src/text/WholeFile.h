#pragma once
// Reads a translator's file (texts source, language pack) whole, with an error a person can act
// on instead of an exception: a folder, a missing or unreadable file each say so.

#include <filesystem>
#include <optional>
#include <string>

namespace QuillonGames {

class WholeFile {
public:
    /// The file's bytes; nullopt with `error` = "FILE: <why>" when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);
};

} // namespace QuillonGames
