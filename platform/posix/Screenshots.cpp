// Where F12's pictures go on a Linux desktop (the XDG rules), and how a new file is made there.
#include "platform/Screenshots.h"

#include "platform/ProgramFolder.h"
#include "platform/posix/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace md::platform {

namespace fs = std::filesystem;

namespace {

// An absolute path from the environment; nothing for an unset, empty or relative one.
std::optional<fs::path> AbsoluteVariable(const EnvReader& env, const char* name) {
    const char* value = env(name);
    // Only values starting with '/' count.
    if (!value || *value != '/') return std::nullopt;
    return fs::path(value);
}

// A small settings file: a regular file only (a pipe in its place would never end), its first
// 64 KB.
std::string ReadSmallFile(const fs::path& file) {
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, and the fstat check then refuses
    // anything but a regular file.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Anything past 64 KB is dropped. The loop retries interrupted reads and, at the end or on
        // an error, keeps what it already has.
        text.resize(64 * 1024);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    close(fd);
    return text;
}

} // namespace

bool WriteNewFile(const fs::path& file, const std::vector<unsigned char>& bytes, bool& taken) {
    taken = false;
    // O_EXCL never overwrites an existing file, and O_NOFOLLOW refuses a symlink at the name.
    // `taken` tells the caller the name exists, so another name may be tried.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        taken = errno == EEXIST;
        return false;
    }
    bool ok = posix::WriteAll(fd, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // A failed close also counts as failure, and a partly written file is removed.
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(file.c_str());
    return ok;
}

std::optional<fs::path> PicturesInUserDirs(std::string_view text, const fs::path& home) {
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    std::optional<fs::path> found;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline is still handled.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // Lines starting with '#' or with another key do not match and are skipped.
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        std::string value;
        if (!line.empty() && line.front() == '"') {
            bool closed = false;
            // Inside quotes, a backslash takes the next character literally. A line with no
            // closing quote is ignored, and any earlier finding stays.
            for (std::size_t i = 1; i < line.size() && !closed; ++i) {
                if (line[i] == '\\' && i + 1 < line.size())
                    value += line[++i];
                else if (line[i] == '"')
                    closed = true;
                else
                    value += line[i];
            }
            if (!closed) continue;
        } else {
            // An unquoted value ends at a space, tab, carriage return or '#'.
            value = std::string(line.substr(0, line.find_first_of(" \t\r#")));
        }
        // The last line that says it counts, as when the shell reads the file.
        if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/')) {
            // Example: "$HOME/Pictures" with home /home/a gives /home/a/Pictures. "$HOME" or
            // "$HOME/" leaves rest empty and clears the finding, and "$HOMEX" falls through to the
            // relative case.
            const fs::path rest = fs::path(value.substr(5)).relative_path().lexically_normal();
            if (home.is_relative() || rest.empty() || rest == ".")
                found.reset();
            else
                found = home / rest;
        } else if (value.starts_with("/")) {
            found = fs::path(value);
        } else {
            // A relative value also clears what an earlier line found.
            found.reset();
        }
    }
    return found;
}

std::vector<fs::path> ScreenshotFolders(const EnvReader& env) {
    std::vector<fs::path> pictures;
    // Candidates are tried in order: the variable, user-dirs.dirs, then ~/Pictures. Only the ones
    // that exist are kept.
    if (auto p = AbsoluteVariable(env, "XDG_PICTURES_DIR")) pictures.push_back(*p);
    const std::optional<fs::path> home = AbsoluteVariable(env, "HOME");
    std::optional<fs::path> config = AbsoluteVariable(env, "XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME defaults to ~/.config, and neither is used without an absolute HOME.
    if (!config && home) config = *home / ".config";
    if (config && home)
        if (auto p = PicturesInUserDirs(ReadSmallFile(*config / "user-dirs.dirs"), *home))
            pictures.push_back(*p);
    if (home) pictures.push_back(*home / "Pictures");
    std::vector<fs::path> folders;
    for (const fs::path& p : pictures) {
        std::error_code ec;
        // Passing an error_code makes a failed check skip the candidate instead of throwing.
        if (fs::is_directory(p, ec)) folders.push_back(p);
    }
    // The data folders are appended last, without checking that they exist.
    for (fs::path& p : DataFolders(env)) folders.push_back(std::move(p));
    return folders;
}

} // namespace md::platform
