// The language pack: the game's load of any block of any bytes, and `texts dump` on them.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/TextsCommands.h"
#include "text/LanguagePack.h"

namespace {

// Swallows what `texts dump` prints; the fuzzer reports on its own.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

NullBuffer nothing;

void Dump(const std::string& file, int block) {
    CLI::App app("bubblecub");
    QuillonGames::AddTextsCommands(app);
    const std::string language = std::to_string(block);
    std::vector<const char*> argv{"bubblecub", "texts", "dump", file.c_str(), "--language", language.c_str()};
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Error&) {
        // A refused pack ends the command with its exit code: what the player of the tool sees.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    std::cout.rdbuf(&nothing);
    std::cerr.rdbuf(&nothing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using QuillonGames::LanguagePack;
    const std::span<const std::uint8_t> bytes(data, size);
    const int block = size > 0 ? data[size - 1] % 9 : 0;
    const LanguagePack::Decoded decoded = LanguagePack::Decode(bytes, block);
    if (decoded.error.empty()) fuzz::Expect(decoded.table.has_value(), "a whole pack without its table");
    LanguagePack::Create(bytes, block);
    if (decoded.table)
        for (const auto& [id, text] : *decoded.table)
            fuzz::Expect(LanguagePack::GetTranslatedString(id) == text || !decoded.error.empty(),
                         "the loaded table differs from the decoded one");
    const auto file = fuzz::Scratch() / "gameTexts.bytes";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    Dump(file.string(), block);
    return 0;
}
