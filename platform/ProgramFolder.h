// The program's folder: where the progress files and the sound files lie.
#pragma once

#include <filesystem>

namespace md::platform {

// The folder of the running executable; the working folder when that cannot be read.
std::filesystem::path ProgramFolder();

} // namespace md::platform
