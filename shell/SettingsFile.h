// The player's settings file (settings.txt in his configuration folder, platform/ProgramFolder.h):
// read once when the game starts, saved when the settings change. Written with the standard
// library only, so that every build of the game keeps its settings the same way.
#pragma once

#include "shell/Settings.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace md {

class SettingsFile {
  public:
    // `file` empty: there is no folder for it; the settings then hold until the game ends.
    explicit SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& Path() const { return file_; }

    // Reads the file; none there gives the defaults. A file that cannot be read at all (not a
    // regular file, larger than 64 KB, not readable) also gives the defaults and is never saved
    // over. Each line that cannot be read is said on `log` with its number, at most ten of them.
    Settings Load(std::ostream& log);

    // Keeps the settings when they differ from the file's: the new text goes to a temporary file
    // beside it, which is then renamed over it, so the old file stays whole until the new one is.
    // Only the lines of settings that changed are new. The first save that fails is said on `log`;
    // the settings hold until the game ends all the same. Returns whether the file holds them.
    bool Save(const Settings& settings, std::ostream& log);

  private:
    void Tell(std::ostream& log, const std::string& text);

    std::filesystem::path file_;
    SettingsText text_;    // what the file holds
    bool keepOff_ = false; // it could not be read: it is never saved over
    bool told_ = false;    // a save that failed was said
};

} // namespace md
