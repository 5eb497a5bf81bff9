// The program's folder: where the progress files and the sound files lie; and the player's own
// folders for progress and settings.
#pragma once

#include "shell/GameValues.h"

#include <filesystem>
#include <vector>

namespace md::platform {

// The folder of the running executable; the working folder when that cannot be read.
std::filesystem::path ProgramFolder();

// Where the sound files are: beside the program, or where an installed game keeps them
// (share/murkdelve beside the program's bin folder).
std::filesystem::path SoundFolder(const std::filesystem::path& programFolder);

// Whether the program runs from an installed prefix (PREFIX/bin or PREFIX/games, with
// PREFIX/share/murkdelve), not from a build tree or an unpacked folder. An installed game keeps
// no player's files beside itself.
bool InstalledProgram(const std::filesystem::path& programFolder);

// The player's own data folders, in the order they are tried: $XDG_DATA_HOME/murkdelve when
// XDG_DATA_HOME is an absolute path (a relative one counts as unset), then
// ~/.local/share/murkdelve, the default it stands for; empty when neither can be told.
std::vector<std::filesystem::path> DataFolders(const EnvReader& env);

// The first of DataFolders from the process's environment; empty when there is none.
std::filesystem::path DataFolder();

// The player's configuration folder, where his settings file lies: $XDG_CONFIG_HOME/murkdelve when
// XDG_CONFIG_HOME is an absolute path (a relative one counts as unset), else ~/.config/murkdelve;
// empty when neither can be told. Each port says here where its settings are kept.
std::filesystem::path SettingsFolder(const EnvReader& env);

} // namespace md::platform
