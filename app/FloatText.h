// Floats as the runner writes and reads them: the shortest text that reads back as the same float,
// in fixed notation (std::to_chars), and the reverse (std::from_chars). The browser's C++ library
// has neither for floating point; there the same results come from a search over printf's digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace md::script {

std::string FormatFixed(float value);
// The whole text as one float; nothing when it is not one, or out of a float's range.
std::optional<float> ParseFloat(std::string_view text);

namespace detail {
// The ways without std::to_chars and std::from_chars, compiled everywhere so that they are tested
// against those where they exist.
std::string FormatFixedBySearch(float value);
std::optional<float> ParseFloatByStrtof(std::string_view text);
} // namespace detail

} // namespace md::script
