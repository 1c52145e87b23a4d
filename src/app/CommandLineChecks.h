#pragma once
// Checks of option values that say in plain words what is wrong and what to give instead:
//   --level: 'abc' is not a number; give a whole number from 1 to 9999
//   --max-seconds: 'nan' is not a number; give a number from 0 to 86400
//   --size: '200x300x3' is not a window size; give WIDTHxHEIGHT such as 540x960
//   --replay: there is no file 'x.replay'; give a replay written with --record

#include <CLI/CLI.hpp>

#include <string>

#include "platform/FromChars.h"

class CommandLineChecks {
public:
    static constexpr int kMinWidth = 90, kMinHeight = 160, kMaxSide = 8192;
    /// Highest level number an option takes.
    static constexpr int kMaxLevel = 9999;

    /// A whole number from `min` to `max`.
    template <class Int> static CLI::Validator Whole(Int min, Int max);
    /// A finite number from `min` to `max` (never nan or inf).
    static CLI::Validator Real(double min, double max);
    /// A window size WxH within kMinWidth..kMaxSide by kMinHeight..kMaxSide.
    static CLI::Validator Size();
    /// The name of a file that is there; `wanted` says what to give instead.
    static CLI::Validator ExistingFile(const std::string& wanted);

    /// What is wrong with `text` as a whole number from `min` to `max`; empty when nothing is.
    template <class Int> static std::string WholeProblem(const std::string& text, Int min, Int max);
    /// What is wrong with `text` as a number from `min` to `max`; empty when nothing is.
    static std::string RealProblem(const std::string& text, double min, double max);
    /// Reads WxH into width and height; what is wrong with it, or empty.
    static std::string SizeProblem(const std::string& text, int& width, int& height);

private:
    /// The words for a text that did not read as a number of the range given in words.
    static std::string NotInRange(const std::string& text, const std::string& min, const std::string& max,
                                  bool whole);
};

template <class Int> std::string CommandLineChecks::WholeProblem(const std::string& text, Int min, Int max) {
    Int value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = engine::FromChars(text.data(), end, value);
    if (error == std::errc() && stop == end && value >= min && value <= max) return "";
    return NotInRange(text, std::to_string(min), std::to_string(max), true);
}

template <class Int> CLI::Validator CommandLineChecks::Whole(Int min, Int max) {
    return CLI::Validator([min, max](std::string& text) { return WholeProblem(text, min, max); }, "");
}
