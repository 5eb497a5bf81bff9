#include "shell/ProgressFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace md {

namespace {

constexpr std::size_t kMaxFileName = 255; // bytes, the limit of a file's name

std::uint64_t Fnv1a(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// "Murkdelve-" + stem, then "-" + the hash if there is one, then ".txt". Appended piece by piece:
// GCC 12 warns falsely of overlapping copies in a chain of +.
std::string Compose(std::string_view stem, const std::string* hash) {
    std::string file;
    file.reserve(stem.size() + 32);
    file.append("Murkdelve-").append(stem);
    if (hash) file.append("-").append(*hash);
    file.append(".txt");
    return file;
}

// The start of a player's temporary files: short whatever the name, and the player's own.
std::string TempPrefix(const std::string& fileName) {
    std::string prefix = ".Murkdelve-";
    prefix += Hex(Fnv1a(fileName));
    prefix += '.';
    return prefix;
}

} // namespace

std::string ProgressFileName(std::string_view username) {
    // A name goes into the file name as it is. A character that could lead out of the folder or
    // has no place in a file name ('/', NUL, control characters) becomes '_', and then a hash of
    // the name as read follows it, so that "a/b" and "a_b" keep files of their own.
    std::string name(username);
    bool altered = false;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7F) {
            c = '_';
            altered = true;
        }
    }
    const std::string hash = Hex(Fnv1a(username));
    std::string file = Compose(name, altered ? &hash : nullptr);
    if (file.size() <= kMaxFileName) return file;
    // Too long for a file name: as much of the name as fits, cut between characters, and the hash,
    // so that every player still has a file of his own.
    std::size_t keep = kMaxFileName - Compose("", &hash).size();
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return Compose(std::string_view(name).substr(0, keep), &hash);
}

std::string FormatProgress(std::int16_t highestLevel) {
    const std::string digits =
        std::to_string(highestLevel < 0 ? -static_cast<int>(highestLevel) : static_cast<int>(highestLevel));
    return (highestLevel < 0 ? "-" : " ") + digits + " \r\n";
}

std::optional<std::int16_t> ParseProgress(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\r' &&
           text[end] != '\n')
        ++end;
    std::string_view field = text.substr(i, end - i);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    std::int16_t value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || ptr != field.data() + field.size()) return std::nullopt;
    return value;
}

std::string ProgressTempName(std::string_view username) {
    return TempPrefix(ProgressFileName(username));
}

namespace {

// What the file at `file` holds, with no change made to it; `heldNoLevel` when it was read and
// holds something, but no level.
StoredLevel Examine(const std::filesystem::path& file, bool& heldNoLevel) {
    heldNoLevel = false;
    StoredLevel s;
    // Only a regular file is read: a pipe or a device in its place would never end, and a folder
    // holds no number. Opening does not wait for a pipe's writer.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A file there that we may not read may hold a level all the same.
        s.unreadable = errno == EACCES || errno == EPERM;
        return s;
    }
    struct stat st {};
    std::string text;
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
        // The number stands on the first lines; a progress file is never large.
        text.resize(4096);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) s.unreadable = true;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    close(fd);
    if (!regular || s.unreadable) return s;
    const bool whole = static_cast<std::uintmax_t>(st.st_size) <= text.size();
    if (whole && text.find_first_not_of(" \t\r\n") == std::string::npos) return s; // empty
    std::string_view body = text;
    if (whole)
        while (!body.empty() && body.back() == '\0') body.remove_suffix(1);
    s.level = ParseProgress(body);
    s.unreadable = heldNoLevel = !s.level;
    return s;
}

// Holds the folder's lock while it lives: one save or setting aside at a time, also among copies
// of the game. A folder that cannot be locked (a file system without locks) is used unlocked.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// The name a file that held no level is kept under: its own name and ".unreadable", then "-2",
// "-3", ... Never a progress file's name, since it does not end in ".txt".
std::string AsideName(const std::string& fileName, int n) {
    std::string suffix = ".unreadable";
    if (n > 1) suffix.append("-").append(std::to_string(n));
    std::string name =
        fileName.size() + suffix.size() <= kMaxFileName ? fileName : "Murkdelve-" + Hex(Fnv1a(fileName));
    return name.append(suffix);
}

// Moves the file to a name no file has; empty when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& folder, const std::string& fileName) {
    const std::filesystem::path from = folder / fileName;
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path to = folder / AsideName(fileName, n);
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // A file system that cannot rename without replacing: a second link, then the first goes.
        if (link(from.c_str(), to.c_str()) == 0) {
            unlink(from.c_str());
            return to;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

// What the file holds, with a file that holds no level set aside; the caller holds the lock.
StoredLevel ExamineAndSetAside(const std::filesystem::path& folder, const std::string& fileName) {
    // Only a file that was read and held no level; one we may not read is left as it is.
    bool heldNoLevel = false;
    StoredLevel s = Examine(folder / fileName, heldNoLevel);
    if (heldNoLevel) s.setAside = SetAside(folder, fileName);
    return s;
}

} // namespace

StoredLevel ReadStoredLevel(const std::filesystem::path& folder, std::string_view username) {
    const std::string fileName = ProgressFileName(username);
    bool heldNoLevel = false;
    const StoredLevel s = Examine(folder / fileName, heldNoLevel);
    if (!heldNoLevel) return s;
    // Looked at again under the lock: a save that was under way may have replaced it meanwhile.
    FolderLock lock(folder);
    return ExamineAndSetAside(folder, fileName);
}

std::int16_t LoadLevel(const std::filesystem::path& folder, std::string_view username) {
    return ReadStoredLevel(folder, username).level.value_or(0);
}

namespace {

// Temporary files a save that was killed midway left behind for this player.
void RemoveStaleTemps(const std::filesystem::path& folder, const std::string& fileName) {
    const std::string prefix = TempPrefix(fileName);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            std::filesystem::remove(it->path(), ec);
    }
}

// Makes a rename in the folder last through a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

bool SaveLevel(const std::filesystem::path& folder, std::string_view username, std::int16_t highestLevel,
               StoredLevel* found) {
    const std::string fileName = ProgressFileName(username);
    const std::filesystem::path target = folder / fileName;
    FolderLock lock(folder);
    const StoredLevel stored = ExamineAndSetAside(folder, fileName);
    if (found) *found = stored;
    if (stored.unreadable && stored.setAside.empty()) return false;
    if (stored.level && *stored.level > highestLevel) highestLevel = *stored.level;
    RemoveStaleTemps(folder, fileName);
    std::string tempName = TempPrefix(fileName);
    tempName += "XXXXXX";
    std::string temp = (folder / tempName).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const std::string line = FormatProgress(highestLevel);
    bool ok = fchmod(fd, 0644) == 0;
    std::size_t written = 0;
    while (ok && written < line.size()) {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (ok)
        SyncFolder(folder);
    else
        unlink(temp.c_str());
    return ok;
}

} // namespace md
