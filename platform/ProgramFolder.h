// The program's folder: where the progress files and the sound files lie.
#pragma once

#include <filesystem>

namespace md::platform {

// The folder of the running executable; the working folder when that cannot be read.
std::filesystem::path ProgramFolder();

// Where the sound files are: beside the program, or where an installed game keeps them
// (share/murkdelve beside the program's bin folder).
std::filesystem::path SoundFolder(const std::filesystem::path& programFolder);

// The player's own data folder: $XDG_DATA_HOME/murkdelve, else ~/.local/share/murkdelve; empty
// when neither can be told.
std::filesystem::path DataFolder();

} // namespace md::platform
