/*
 * Loads and saves the settings file through SettingsText. Load checks the path first: a missing
 * file gives the defaults, while anything that is not a regular, readable file of at most 64 KB is
 * refused and sets keepOff_, which stops every later Save. It then parses the text and logs up to
 * ten problems. Save writes With's text, only when the settings differ from text_, through
 * WriteBeside: a file with a random name beside the target is written, flushed, synced where
 * unistd.h is used, closed and renamed over the target. Tell reports only the first failed save.
 */
#include "shell/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace md {

namespace {

// Used twice: for the size check, and for a read buffer one byte larger, which catches a file that
// grew between the two.
constexpr std::uintmax_t kLargestFile = 64 * 1024; // a settings file is a few hundred bytes

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A temporary file's name beside the settings: ".settings.txt." and six random letters.
std::string TempPrefix(const std::filesystem::path& file) {
    // The file's own name with a dot on each side, so that WriteBeside makes and RemoveStaleTemps
    // finds the same names.
    std::string prefix = ".";
    prefix.append(file.filename().string()).append(".");
    return prefix;
}

// Temporary files a save that was killed midway left behind.
void RemoveStaleTemps(const std::filesystem::path& file) {
    const std::string prefix = TempPrefix(file);
    std::error_code ec;
    // Any error ends the scan without a word. Only names exactly six characters longer than the
    // prefix are removed.
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            std::filesystem::remove(it->path(), ec);
    }
}

// Writes the text to a file of its own beside `file` and renames it over `file`; says why not.
std::string WriteBeside(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // The folder may not be there before the first save; a folder that is already there is no
    // error.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return ec.message();
    RemoveStaleTemps(file);
    std::random_device seed;
    std::mt19937 random(seed());
    std::filesystem::path temp;
    File out(nullptr, std::fclose);
    // A name that is taken (EEXIST) gets another try, up to 100 of them; any other error ends the
    // save at once.
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
        std::string name = TempPrefix(file);
        for (int i = 0; i < 6; ++i) name.push_back(static_cast<char>('a' + random() % 26));
        temp = file.parent_path() / name;
        // "x": never over a file that is there, nor through a link.
        errno = 0;
        out.reset(std::fopen(temp.string().c_str(), "wbx"));
        if (!out && errno != EEXIST) return std::strerror(errno);
    }
    if (!out) return "no temporary file could be made";
    // fflush makes buffered write errors show here, before the sync and the close.
    bool ok =
        std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && std::fflush(out.get()) == 0;
    std::string why = ok ? "" : std::strerror(errno);
#if defined(__unix__) || defined(__APPLE__)
    // Syncs the data to disk before the rename puts it in place of the old file.
    if (ok && fsync(fileno(out.get())) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
#endif
    // release hands the FILE to fclose, so the unique_ptr does not close it a second time. A close
    // error counts only when nothing failed before, which keeps the first reason.
    if (std::fclose(out.release()) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            ok = false;
            why = ec.message();
        }
    }
    // On any failure, a failed rename included, the temporary file is removed.
    if (!ok) std::filesystem::remove(temp, ec);
    // An empty string means success. A failure whose errno gave no text gets the fixed message.
    return ok ? "" : why.empty() ? "it could not be written" : why;
}

} // namespace

Settings SettingsFile::Load(std::ostream& log) {
    // Reset first, so that every early return gives the defaults.
    text_ = SettingsText();
    if (file_.empty()) return text_.Values();
    const std::string name = file_.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    // A status error, such as a missing file, counts as no file: the defaults are used, and a
    // later Save still writes the file.
    if (!std::filesystem::exists(status)) return text_.Values();
    auto refuse = [&](const std::string& why) {
        keepOff_ = true;
        log << "murkdelve: the settings file " << name << ' ' << why
            << "; the defaults are used, and it is not saved over" << std::endl;
        return text_.Values();
    };
    // Only a regular file is read: a pipe or a device in its place would never end.
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a file");
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec) return refuse("cannot be read (" + ec.message() + ")");
    if (size > kLargestFile) return refuse("is larger than 64 KB");
    errno = 0;
    const File in(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!in) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    // One byte beyond the limit, so a file that grew after file_size is caught by the second size
    // check.
    std::string text(static_cast<std::size_t>(kLargestFile) + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    if (std::ferror(in.get())) return refuse("cannot be read");
    if (text.size() > kLargestFile) return refuse("is larger than 64 KB");
    text_ = SettingsText(text);
    const auto& problems = text_.Problems();
    constexpr std::size_t kShown = 10;
    // At most kShown lines are named; the rest are counted in one line.
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i)
        log << "murkdelve: " << name << " line " << problems[i].line << ": " << problems[i].message << '\n';
    if (problems.size() > kShown)
        log << "murkdelve: " << name << ": " << problems.size() - kShown
            << " more lines cannot be read; their settings keep their defaults\n";
    log.flush();
    return text_.Values();
}

bool SettingsFile::Save(const Settings& settings, std::ostream& log) {
    // An unchanged set of settings needs no write. It returns true before the checks of the folder
    // and of keepOff_.
    if (settings == text_.Values()) return true;
    if (file_.empty()) {
        Tell(log, "the settings cannot be kept: neither XDG_CONFIG_HOME nor HOME names a folder for them");
        return false;
    }
    if (keepOff_) {
        Tell(log, "the settings are not saved over " + file_.string() + ", which could not be read");
        return false;
    }
    const std::string text = text_.With(settings);
    if (const std::string why = WriteBeside(file_, text); !why.empty()) {
        Tell(log, "the settings cannot be saved in " + file_.parent_path().string() + " (" + why + ")");
        return false;
    }
    // Parsed again from the text just written, so the next Save compares against, and edits, what
    // the file now holds.
    text_ = SettingsText(text);
    return true;
}

void SettingsFile::Tell(std::ostream& log, const std::string& text) {
    // exchange sets told_ and returns its old value, so only the first failure is written.
    if (std::exchange(told_, true)) return;
    log << "murkdelve: " << text << "; they hold until the game ends" << std::endl;
}

} // namespace md
