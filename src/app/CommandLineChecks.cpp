/*
 * Checks option values and words the complaint for a refused one. Each check returns an empty
 * string for a good value, which is how a CLI11 validator accepts it, or else a message that CLI11
 * reports as a parse error. The number checks first try the value against its range and call
 * NotInRange only after a failure, to find out which message fits.
 */
#include "app/CommandLineChecks.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// A number that reads to the end and is neither nan nor infinite. Long double holds every
// 64-bit whole number exactly, so the bounds of a seed compare right.
bool ReadFinite(const std::string& text, long double& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = engine::FromChars(text.data(), end, value);
    // Reading stops at the first character that does not belong to the number, so "12abc" yields
    // 12 with stop short of end and is refused here.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Digits only: no sign, no space, no second 'x'.
bool ReadSide(const std::string& text, int& value) {
    // With only digits left, overflow is the one error from_chars can still report.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value untouched, so 99999999999 would stay 0 and be called too
    // small. One above the limit, 8193, makes the caller say too large.
    if (error == std::errc::result_out_of_range) value = CommandLineChecks::kMaxSide + 1;
    return true;
}

} // namespace

// The order of the tests picks the message. For a whole number from 1 to 9999, "abc" is not a
// number, "2.5" differs from its truncated 2 and is not whole, and "10000" is too large.
std::string CommandLineChecks::NotInRange(const std::string& text, const std::string& min,
                                          const std::string& max, bool whole) {
    const std::string wanted = fmt::format("give a {}number from {} to {}", whole ? "whole " : "", min, max);
    long double value = 0, low = 0, high = 0;
    if (!ReadFinite(text, value)) return fmt::format("'{}' is not a number; {}", text, wanted);
    // The results are ignored because both bounds were formatted from numbers by the callers.
    ReadFinite(min, low);
    ReadFinite(max, high);
    if (whole && value != std::trunc(value))
        return fmt::format("'{}' is not a whole number; {}", text, wanted);
    if (value < low) return fmt::format("{} is too small; {}", text, wanted);
    if (value > high) return fmt::format("{} is too large; {}", text, wanted);
    // In range but written as 2.0 or 1e3: say how to write it.
    return fmt::format("'{}' is not a whole number; {}", text, wanted);
}

std::string CommandLineChecks::RealProblem(const std::string& text, double min, double max) {
    long double value = 0;
    if (ReadFinite(text, value) && value >= min && value <= max) return "";
    return NotInRange(text, fmt::format("{}", min), fmt::format("{}", max), false);
}

CLI::Validator CommandLineChecks::Real(double min, double max) {
    // The bounds are captured by value because the validator runs during parsing, long after this
    // call has returned. The empty description adds nothing to the option's help.
    return CLI::Validator([min, max](std::string& text) { return RealProblem(text, min, max); }, "");
}

// width and height are written only on success; after a complaint they keep what the caller had in
// them.
std::string CommandLineChecks::SizeProblem(const std::string& text, int& width, int& height) {
    // Splitting at the first x leaves any second one in the height: "200x300x3" gives "200" and
    // "300x3", which ReadSide refuses.
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !ReadSide(text.substr(0, x), w) || !ReadSide(text.substr(x + 1), h))
        return fmt::format("'{}' is not a window size; give WIDTHxHEIGHT such as 540x960", text);
    // Too small wins when the sides fail in different ways: 50x9000 is reported as too small.
    if (w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
        return fmt::format("{} is too {}; give a width from {} to {} and a height from {} to {}", text,
                           w < kMinWidth || h < kMinHeight ? "small" : "large", kMinWidth, kMaxSide,
                           kMinHeight, kMaxSide);
    width = w;
    height = h;
    return "";
}

CLI::Validator CommandLineChecks::ExistingFile(const std::string& wanted) {
    return CLI::Validator(
        [wanted](std::string& text) -> std::string {
            std::error_code error;
            // With an error_code the test does not throw, so a path that cannot be examined gets
            // the same message as a missing file. A folder is refused too.
            if (std::filesystem::is_regular_file(text, error)) return "";
            return fmt::format("there is no file '{}'; give {}", text, wanted);
        },
        "");
}

CLI::Validator CommandLineChecks::Size() {
    return CLI::Validator(
        [](std::string& text) {
            int width = 0, height = 0;
            return SizeProblem(text, width, height);
        },
        "");
}
