#include "shell/GameValues.h"

#include <algorithm>

namespace md {

namespace {

std::string UpperTrimmed(const char* value) {
    std::string s = value ? value : "";
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

std::string GetUsername(const EnvReader& env) {
    for (const char* variable : {"NWUSERNAME", "LOGIN", "USERNAME"}) {
        std::string name = UpperTrimmed(env(variable));
        if (!name.empty()) return name;
    }
    return {};
}

} // namespace md
