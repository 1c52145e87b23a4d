/*
 * Takes UTF-8 to UTF-16 and back, and checks that malformed input gives no result.
 */
#include <gtest/gtest.h>

#include "text/Utf16.h"

namespace QuillonGames {
namespace {

TEST(Utf16Test, WellFormedTextsRoundTrip) {
    for (std::string text : {"", "plain", "Grüße", "İnanılmaz", "…", "\U0001F600 and \U0010FFFF"}) {
        auto units = Utf16::FromUtf8(text);
        ASSERT_TRUE(units) << text;
        EXPECT_EQ(Utf16::ToUtf8(*units), text);
    }
    EXPECT_EQ(*Utf16::FromUtf8("\U0001F600"), u"\xD83D\xDE00");
}

TEST(Utf16Test, MalformedUtf8IsRefused) {
    // In order: lone continuation byte, cut sequence, two overlong forms, encoded surrogate, value
    // above U+10FFFF, invalid byte, cut sequence.
    for (std::string text : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "ab\xFF", "\xE2\x82"}) {
        EXPECT_FALSE(Utf16::FromUtf8(text)) << ::testing::PrintToString(text);
    }
}

} // namespace
} // namespace QuillonGames
