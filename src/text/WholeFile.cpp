#include "text/WholeFile.h"

#include <array>
#include <fstream>

namespace QuillonGames {

std::optional<std::string> WholeFile::Read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream on Linux and fails only at the first read.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    // A read error inside the stream sets badbit (the stream catches what its buffer throws).
    while (in && (in.read(buffer.data(), buffer.size()) || in.gcount() > 0))
        bytes.append(buffer.data(), static_cast<size_t>(in.gcount()));
    if (!in.is_open() || in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace QuillonGames
