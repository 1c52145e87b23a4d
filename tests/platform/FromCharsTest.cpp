/*
 * Holds engine::FromChars to one table of inputs and, where the library defines
 * __cpp_lib_to_chars, runs std::from_chars over the same rows, so both must agree. ExpectCases
 * does the comparing: error, characters consumed and the value left behind. A second test covers
 * what the double table can't, the range of float and the parsing of integers.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/FromChars.h"

namespace {

struct Case {
    std::string text;
    std::errc error;
    std::size_t consumed; // characters read
    double value;         // when read; else the value must stay at its sentinel
};

// Equal to no value in the table, so a failed read that writes its output shows up.
constexpr double kSentinel = -7.0;

// The reader the store's floats go through: the same on every toolchain, and, where the library
// has it, the same as std::from_chars.
const Case kCases[] = {
    {"1.5", std::errc{}, 3, 1.5},
    {"-2.25", std::errc{}, 5, -2.25},
    {"1e3", std::errc{}, 3, 1000.0},
    {".5", std::errc{}, 2, 0.5},
    {"3.5xyz", std::errc{}, 3, 3.5},
    {"0x10", std::errc{}, 1, 0.0},
    {"-0x1p3", std::errc{}, 2, -0.0},
    {"1e400", std::errc::result_out_of_range, 5, kSentinel},
    {"", std::errc::invalid_argument, 0, kSentinel},
    {"-", std::errc::invalid_argument, 0, kSentinel},
    {"+1", std::errc::invalid_argument, 0, kSentinel},
    {" 1", std::errc::invalid_argument, 0, kSentinel},
    {"abc", std::errc::invalid_argument, 0, kSentinel},
    {"e5", std::errc::invalid_argument, 0, kSentinel},
};

template <typename Reader> void ExpectCases(Reader read, const char* who) {
    for (const Case& c : kCases) {
        // Reset for each row, or a value left by the row before could hide a missing write.
        double value = kSentinel;
        const char* first = c.text.data();
        auto [end, error] = read(first, first + c.text.size(), value);
        EXPECT_EQ(error, c.error) << who << " \"" << c.text << "\"";
        // The two failures differ here: "1e400" is well formed, so its five characters count as
        // read, while malformed text leaves end at first.
        EXPECT_EQ(static_cast<std::size_t>(end - first), c.consumed) << who << " \"" << c.text << "\"";
        EXPECT_EQ(value, c.value) << who << " \"" << c.text << "\"";
    }
}

} // namespace

TEST(FromChars, FloatingPointFollowsTheStandardReader) {
    // A lambda picks the double overload; an overloaded name alone could not be deduced as Reader.
    ExpectCases([](const char* f, const char* l, double& v) { return engine::FromChars(f, l, v); },
                "FromChars");
#if defined(__cpp_lib_to_chars)
    ExpectCases([](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); }, "std");
#endif
}

TEST(FromChars, FloatRangeAndIntegersKeepTheirOwnRules) {
    // 1e39 fits a double but exceeds float's maximum of about 3.4e38, so range is judged by the
    // destination type.
    float f = 2.0f;
    std::string big = "1e39";
    EXPECT_EQ(engine::FromChars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
    EXPECT_EQ(f, 2.0f);

    int i = 0;
    std::string text = "-42.9";
    auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), i);
    EXPECT_EQ(error, std::errc{});
    EXPECT_EQ(i, -42);
    EXPECT_EQ(end, text.data() + 3) << "an integer stops at the point";
}
