// The progress file: one line holding the highest level reached, next to the program, one file a
// player: "Murkdelve-" + name + ".txt".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace md {

// The file's name for a player: "Murkdelve-" + name + ".txt", always inside the folder, at most
// 255 bytes, and one of its own for every name. A character that could lead out of the folder or
// has no place in a file name ('/', NUL, control characters) becomes '_' and a hash of the name
// follows; so does one where the name is too long to fit, cut to what fits.
std::string ProgressFileName(std::string_view username);

// The start of the names of a player's temporary files while a save is under way: short,
// whatever the name; six random characters follow it.
std::string ProgressTempName(std::string_view username);

// The line as written: a space (or a minus sign), the digits, a space, CR LF. 3 gives " 3 \r\n".
std::string FormatProgress(std::int16_t highestLevel);

// The first number of the text: leading spaces and line breaks skipped, ended by a space, a comma
// or the end of the line. Nothing when there is no such number or it does not fit 16 bits.
std::optional<std::int16_t> ParseProgress(std::string_view text);

// The highest level stored for the player, or 0 when it cannot be read.
std::int16_t LoadLevel(const std::filesystem::path& folder, std::string_view username);

// Replaces the stored level. The new file is written beside the old one and renamed over it, so a
// failure (a full disk, a folder that cannot be written) leaves the old file as it was. Returns
// whether it worked; the game itself ignores the answer.
bool SaveLevel(const std::filesystem::path& folder, std::string_view username, std::int16_t highestLevel);

} // namespace md
