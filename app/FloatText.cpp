#include "app/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace md::script {

namespace detail {

std::string FormatFixedBySearch(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest places after the point that read back as the same float: the fewest characters.
    // printf rounds correctly, so of the numbers with that many places it writes the nearest, the
    // one std::to_chars writes too. A float's smallest values need 149 places.
    char text[256];
    for (int places = 0; places <= 149; ++places) {
        std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

std::optional<float> ParseFloatByStrtof(std::string_view text) {
    // What std::from_chars refuses and strtof takes: leading space, a plus sign, hexadecimal.
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.' ||
                          std::isalpha(static_cast<unsigned char>(rest.front()))))
        return std::nullopt;
    if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

} // namespace detail

#if defined(__EMSCRIPTEN__)

std::string FormatFixed(float value) {
    return detail::FormatFixedBySearch(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    return detail::ParseFloatByStrtof(text);
}

#else

std::string FormatFixed(float value) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buf, ptr) : "?";
}

std::optional<float> ParseFloat(std::string_view text) {
    float f = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return f;
}

#endif

} // namespace md::script
