#include "shell/ProgressFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace md {

std::string ProgressFileName(std::string_view username) {
    std::string name(username);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (name == "." || name == "..") name.assign(name.size(), '_');
    return "Murkdelve-" + name + ".txt";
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

std::int16_t LoadLevel(const std::filesystem::path& folder, std::string_view username) {
    std::ifstream in(folder / ProgressFileName(username), std::ios::binary);
    if (!in) return 0;
    // The number stands on the first lines; a progress file is never large.
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseProgress(text).value_or(0);
}

bool SaveLevel(const std::filesystem::path& folder, std::string_view username, std::int16_t highestLevel) {
    const std::filesystem::path target = folder / ProgressFileName(username);
    std::string name = ".";
    name += ProgressFileName(username);
    name += ".XXXXXX";
    std::string temp = (folder / name).string();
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
    if (!ok) unlink(temp.c_str());
    return ok;
}

} // namespace md
