#include "shell/ProgressFile.h"

#include "shell/SystemFiles.h"

#include <charconv>
#include <cstdio>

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

// A file of the folder by its name, which is UTF-8 where names are text.
std::filesystem::path In(const std::filesystem::path& folder, const std::string& name) {
    return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The length of the well-formed UTF-8 character at the start of s; 0 where there is none.
std::size_t Utf8Length(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t n = b0 < 0x80                 ? 1
                          : b0 >= 0xC2 && b0 < 0xE0 ? 2
                          : b0 >= 0xE0 && b0 < 0xF0 ? 3
                          : b0 >= 0xF0 && b0 < 0xF5 ? 4
                                                    : 0;
    if (n == 0 || n > s.size()) return 0;
    char32_t c = n == 1 ? b0 : b0 & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0 : n;
}

} // namespace

std::string ProgressFileName(std::string_view username) {
    // A name goes into the file name as it is. A character that could lead out of the folder or
    // has no place in a file name ('/', NUL, control characters, and on Windows also \ : * ? " < > |)
    // becomes '_', and then a hash of the name as read follows it, so that "a/b" and "a_b" keep
    // files of their own. The name always follows "Murkdelve-", so it never makes a device's name
    // (CON, NUL, COM1, ...) of the file's.
    std::string name(username);
    bool altered = false;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7F || system::kNotInFileNames.find(c) != std::string_view::npos) {
            c = '_';
            altered = true;
        }
    }
    // Where a file name is text, bytes that are not UTF-8 cannot stand in it either.
    for (std::size_t i = 0; system::kFileNamesAreText && i < name.size();) {
        const std::size_t n = Utf8Length(std::string_view(name).substr(i));
        if (n == 0) {
            name[i++] = '_';
            altered = true;
        }
        i += n;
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

std::filesystem::path ProgressFilePath(const std::filesystem::path& folder, std::string_view username) {
    return In(folder, ProgressFileName(username));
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
    // holds no number. The number stands on the first lines; a progress file is never large.
    const system::FileStart start = system::ReadFileStart(file, 4096);
    // A file there that we may not read may hold a level all the same.
    s.unreadable = start.denied || start.failed;
    if (!start.regular || s.unreadable) return s;
    const bool whole = start.size <= start.bytes.size();
    if (whole && start.bytes.find_first_not_of(" \t\r\n") == std::string::npos) return s; // empty
    std::string_view body = start.bytes;
    if (whole)
        while (!body.empty() && body.back() == '\0') body.remove_suffix(1);
    s.level = ParseProgress(body);
    s.unreadable = heldNoLevel = !s.level;
    return s;
}

using system::FolderLock;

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
    const std::filesystem::path from = In(folder, fileName);
    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path to = In(folder, AsideName(fileName, n));
        const system::Moved moved = system::MoveToNewName(from, to);
        if (moved == system::Moved::Yes) return to;
        if (moved == system::Moved::Failed) return {};
    }
    return {};
}

// What the file holds, with a file that holds no level set aside; the caller holds the lock.
StoredLevel ExamineAndSetAside(const std::filesystem::path& folder, const std::string& fileName) {
    // Only a file that was read and held no level; one we may not read is left as it is.
    bool heldNoLevel = false;
    StoredLevel s = Examine(In(folder, fileName), heldNoLevel);
    if (heldNoLevel) s.setAside = SetAside(folder, fileName);
    return s;
}

} // namespace

StoredLevel ReadStoredLevel(const std::filesystem::path& folder, std::string_view username) {
    const std::string fileName = ProgressFileName(username);
    bool heldNoLevel = false;
    const StoredLevel s = Examine(In(folder, fileName), heldNoLevel);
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

} // namespace

bool SaveLevel(const std::filesystem::path& folder, std::string_view username, std::int16_t highestLevel,
               StoredLevel* found) {
    const std::string fileName = ProgressFileName(username);
    const std::filesystem::path target = In(folder, fileName);
    FolderLock lock(folder);
    const StoredLevel stored = ExamineAndSetAside(folder, fileName);
    if (found) *found = stored;
    if (stored.unreadable && stored.setAside.empty()) return false;
    if (stored.level && *stored.level > highestLevel) highestLevel = *stored.level;
    RemoveStaleTemps(folder, fileName);
    return system::WriteReplacing(folder, TempPrefix(fileName), FormatProgress(highestLevel), target);
}

} // namespace md
