// Windows speaks UTF-16; the game keeps its text in UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace md::platform::windows {

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view text);

// UTF-8 as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view text);

// A path from UTF-8 text (what the environment and the game's own names hold).
std::filesystem::path PathOf(std::string_view utf8);

// The message of a Windows error code, without its final line break and full stop.
std::string ErrorText(unsigned long code);

} // namespace md::platform::windows
