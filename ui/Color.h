// Colours as the screens store them: &H00BBGGRR&, red in the low byte.
#pragma once

#include <cstdint>
#include <string>

namespace md {

using Color = std::uint32_t;

constexpr std::uint8_t RedOf(Color c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Color c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

namespace colors {
constexpr Color Black = 0x00000000;
constexpr Color White = 0x00FFFFFF;
constexpr Color Red = 0x000000FF;
constexpr Color Yellow = 0x0000FFFF;
constexpr Color Green = 0x0000FF00;
constexpr Color GroundBrown = 0x00004080;
constexpr Color LightBlue = 0x00FF8080;
constexpr Color Backdrop = 0x000000C0; // the dark red behind every screen
} // namespace colors

// "&H00BBGGRR&" with eight upper-case hex digits.
std::string FormatColor(Color c);

} // namespace md
