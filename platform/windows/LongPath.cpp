#include "platform/windows/LongPath.h"

#include <windows.h>

namespace md::platform::windows {

std::wstring LongPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    // CreateDirectoryW's limit, a little below the others'.
    if (given.size() < MAX_PATH - 12 || given.starts_with(L"\\\\?\\")) return given;
    std::error_code ec;
    std::wstring full = std::filesystem::absolute(path, ec).lexically_normal().make_preferred().native();
    if (ec) return given;
    // A network path such as \\server\share\f becomes \\?\UNC\server\share\f, its own two leading
    // backslashes dropped.
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace md::platform::windows
