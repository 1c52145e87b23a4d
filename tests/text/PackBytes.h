/*
 * Writes the pack layout by hand: the id count, then index, id and a zero for each id, then the
 * block count and the blocks. Nothing here checks that the ids and blocks agree.
 */
#pragma once
// Hand-made language packs for the reader tests, including packs the builder would refuse.

#include <cstdint>
#include <string>
#include <vector>

#include "text/LanguagePackWriter.h"

namespace QuillonGames::testing {

// A block's texts are written without a count, unlike its extras, so a number of texts that
// differs from the number of ids gives a malformed pack.
struct RawBlock {
    std::u16string name;
    std::vector<std::u16string> texts;
    std::vector<std::string> extras = {};
};

inline std::vector<std::uint8_t> PackBytes(const std::vector<std::string>& ids,
                                           const std::vector<RawBlock>& blocks) {
    LanguagePackWriter writer;
    writer.WriteInt(static_cast<std::int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        writer.WriteInt(static_cast<std::int32_t>(i));
        writer.WriteUtf8(ids[i]);
        writer.WriteInt(0);
    }
    writer.WriteInt(static_cast<std::int32_t>(blocks.size()));
    for (const auto& block : blocks) {
        writer.WriteUtf16(block.name);
        for (const auto& text : block.texts)
            writer.WriteUtf16(text);
        writer.WriteInt(static_cast<std::int32_t>(block.extras.size()));
        for (const auto& extra : block.extras)
            writer.WriteUtf8(extra);
    }
    return writer.Bytes();
}

} // namespace QuillonGames::testing
