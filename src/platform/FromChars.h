#pragma once
// std::from_chars for integers and floating point alike. The web toolchain's library (libc++ 13)
// has only the integer overloads, so floating point goes through strtod, held to from_chars'
// rules: no leading space or '+', a hex prefix reads as its "0", out of range leaves the value
// as it was. strtod reads the C locale's '.', which the game never changes.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {

template <typename Number> Number StrToFloat(const char* text, char** end) {
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text, end);
    else if constexpr (std::is_same_v<Number, double>)
        return std::strtod(text, end);
    else
        return std::strtold(text, end);
}

template <typename Number>
std::from_chars_result FloatFromChars(const char* first, const char* last, Number& value) {
    std::string text(first, last); // strtod needs the terminator
    std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == sign || std::isspace(static_cast<unsigned char>(text[sign])) || text[sign] == '+')
        return {first, std::errc::invalid_argument};
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    char* end = nullptr;
    errno = 0;
    Number parsed = StrToFloat<Number>(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

} // namespace detail

/// Reads a number from [first, last) as std::from_chars does (decimal, general format).
template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number>)
        return detail::FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

} // namespace engine
