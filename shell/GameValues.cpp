#include "shell/GameValues.h"

#include "shell/Capitals.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace md {

namespace {

// One UTF-8 character at the start of s: its code point and length, or nothing where s does not
// start with a well-formed one.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t n = b0 < 0x80                 ? 1
                          : b0 >= 0xC2 && b0 < 0xE0 ? 2
                          : b0 >= 0xE0 && b0 < 0xF0 ? 3
                          : b0 >= 0xF0 && b0 < 0xF5 ? 4
                                                    : 0;
    if (n == 0 || n > s.size()) return std::nullopt;
    char32_t c = n == 1 ? b0 : b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return std::make_pair(c, n);
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The name in capitals: ASCII and every other letter that has a single capital (josé and JOSÉ are
// one player), by our own table, the same on every system. Bytes that are not UTF-8 stay as they are.
std::string Upper(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto decoded = DecodeUtf8(s.substr(i));
        if (!decoded) {
            out += s[i++];
            continue;
        }
        const auto [c, n] = *decoded;
        EncodeUtf8(Capital(c), out);
        i += n;
    }
    return out;
}

std::string UpperTrimmed(const char* value) {
    std::string s = Upper(value ? value : "");
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

void AddPoints(GameValues& values, std::int32_t points) {
    const std::int64_t sum = std::int64_t{values.Points} + points;
    values.Points = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

namespace {

// NWUSERNAME, LOGIN and USERNAME name the player; Linux sets none of them, so LOGNAME and USER,
// which it does set, come after them.
constexpr const char* kNameVariables[] = {"NWUSERNAME", "LOGIN", "USERNAME", "LOGNAME", "USER"};
constexpr std::size_t kFirstLoginVariable = 3;

// The index of the variable that gives the name, and the name; the count of variables when none does.
std::pair<std::size_t, std::string> FindUsername(const EnvReader& env) {
    for (std::size_t i = 0; i < std::size(kNameVariables); ++i) {
        std::string name = UpperTrimmed(env(kNameVariables[i]));
        if (!name.empty()) return {i, std::move(name)};
    }
    return {std::size(kNameVariables), {}};
}

} // namespace

std::string GetUsername(const EnvReader& env) {
    return FindUsername(env).second;
}

bool NamedByLoginVariables(const EnvReader& env) {
    const std::size_t from = FindUsername(env).first;
    return from >= kFirstLoginVariable && from < std::size(kNameVariables);
}

} // namespace md
