// F12's pictures: which folder they go to, and how a picture is written there. The folders and the
// making of a new file are the system's own: platform/posix/Screenshots.cpp and
// platform/windows/Screenshots.cpp.
#pragma once

#include "shell/GameValues.h"

#include <SDL.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace md::platform {

// The pictures folder of a user-dirs.dirs file (Linux), as desktops keep it: the XDG_PICTURES_DIR line,
// "$HOME/..." or an absolute path, in double quotes with backslash escapes. Nothing when there is
// no such line, or it names the home folder itself (a desktop's way to say there is none).
std::optional<std::filesystem::path> PicturesInUserDirs(std::string_view text,
                                                        const std::filesystem::path& home);

// The folders a screenshot is tried in, in order: XDG_PICTURES_DIR, the pictures folder of
// user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), ~/Pictures, then the player's data
// folders. A relative path counts as unset, and a pictures folder that does not exist is left out.
// On Windows: the player's Pictures folder, then the data folder.
std::vector<std::filesystem::path> ScreenshotFolders(const EnvReader& env);

// Creates the file and writes all of the bytes to it, where no file and no link of that name is
// (`taken` when one is); false, with nothing left behind, when any part could not be written.
bool WriteNewFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes, bool& taken);

// Writes the bytes to a new file STEM.png (else STEM-2.png, STEM-3.png, ...) in the first of the
// folders that takes it; a data folder is made when missing. The file is created where no file
// and no link of that name is: never through a link, never over another file. Returns the file
// written, or nothing.
std::optional<std::filesystem::path> WriteNewPicture(const std::vector<unsigned char>& png,
                                                     const std::vector<std::filesystem::path>& folders,
                                                     const std::string& stem);

// F12: the surface as a PNG named by the local time, in the first of ScreenshotFolders that
// takes it. Returns what the window's title says of it.
std::string TakeScreenshot(SDL_Surface* surface, const EnvReader& env);

} // namespace md::platform
