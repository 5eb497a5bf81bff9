// The settings file's reader: any bytes give settings (the player's file is outside input), and a
// save of changed settings reads back as exactly those settings, whatever else the file holds.
#include "shell/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const md::SettingsText read(text);
    md::Settings changed = read.Values();
    changed.musicVolume = (changed.musicVolume + 7) % 101;
    changed.windowed = !changed.windowed;
    changed.windowSize = changed.windowSize == md::WindowSize{} ? md::WindowSize{800, 600} : md::WindowSize{};
    changed.wholeScale = !changed.wholeScale;
    changed.clearSigns = !changed.clearSigns;
    if (md::SettingsText(read.With(changed)).Values() != changed) std::abort();
    // Unchanged, a save is a file that reads the same.
    if (md::SettingsText(read.With(read.Values())).Values() != read.Values()) std::abort();
    return 0;
}
