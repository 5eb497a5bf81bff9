// The progress file: one line holding the highest level reached, one file a player:
// "Murkdelve-" + name + ".txt", beside the program or in the player's data folder.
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
// follows; so does one where the name is too long to fit, cut to what fits. On Windows \ : * ? " < > |
// and bytes that are not UTF-8 become '_' too; a name never makes a device's name of the file's.
std::string ProgressFileName(std::string_view username);

// The player's file in the folder: ProgressFileName as a path.
std::filesystem::path ProgressFilePath(const std::filesystem::path& folder, std::string_view username);

// The start of the names of a player's temporary files while a save is under way: short,
// whatever the name; six random characters follow it.
std::string ProgressTempName(std::string_view username);

// The line as written: a space (or a minus sign), the digits, a space, CR LF. 3 gives " 3 \r\n".
std::string FormatProgress(std::int16_t highestLevel);

// The first number of the text: leading spaces and line breaks skipped, ended by a space, a comma
// or the end of the line. Nothing when there is no such number or it does not fit 16 bits.
std::optional<std::int16_t> ParseProgress(std::string_view text);

// What a player's progress file in one folder holds.
struct StoredLevel {
    // The level, when the file holds one; none when there is no file, an empty one, or one that
    // holds no level.
    std::optional<std::int16_t> level;
    // A file is there that holds something but no level, or that cannot be read at all: no save
    // replaces it unless it was set aside first.
    bool unreadable = false;
    // Where a file that held no level was moved, under a name of its own that no other file had.
    std::filesystem::path setAside;
};

// Reads the player's file in the folder. Only a regular file is read; a pipe or a folder in its
// place counts as no file. Bytes the file holds beyond the number are read by ParseProgress's
// rules, except NUL bytes at its end (what a crash may leave after the last write), which end it.
// A file that holds something else than a level is set aside so that no save overwrites it.
StoredLevel ReadStoredLevel(const std::filesystem::path& folder, std::string_view username);

// The highest level stored for the player, or 0 when it cannot be read (ReadStoredLevel).
std::int16_t LoadLevel(const std::filesystem::path& folder, std::string_view username);

// Stores the level, never below the one the file holds: under a lock on a file beside it, the
// file is read again and the higher of the two is written, so that a second copy of the game that
// reached further keeps its level. The new file is written beside the old one and renamed over
// it, so a failure (a full disk, a folder that cannot be written) leaves the old file as it was.
// A file that holds no level is set aside first, and one that can be neither read nor set aside
// is left alone: the save fails. `found`, when given, receives what the file held. Returns
// whether the level was stored.
bool SaveLevel(const std::filesystem::path& folder, std::string_view username, std::int16_t highestLevel,
               StoredLevel* found = nullptr);

} // namespace md
