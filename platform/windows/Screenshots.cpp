// Where F12's pictures go on Windows: the player's Pictures folder, then the data folder; a new
// file is made with CREATE_NEW, which neither follows a link nor replaces a file.
#include "platform/Screenshots.h"

#include "platform/ProgramFolder.h"
#include "platform/windows/LongPath.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace md::platform {

namespace fs = std::filesystem;

bool WriteNewFile(const fs::path& file, const std::vector<unsigned char>& bytes, bool& taken) {
    taken = false;
    const std::wstring name = windows::LongPath(file);
    const HANDLE h =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return false;
    }
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        DWORD n = 0;
        ok = WriteFile(h, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &n, nullptr) &&
             n > 0;
        written += n;
    }
    ok = CloseHandle(h) && ok;
    if (!ok) DeleteFileW(name.c_str());
    return ok;
}

std::vector<fs::path> ScreenshotFolders(const EnvReader& env) {
    std::vector<fs::path> folders;
    wchar_t* pictures = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &pictures) == S_OK) {
        std::error_code ec;
        if (fs::is_directory(pictures, ec)) folders.emplace_back(pictures);
    }
    CoTaskMemFree(pictures);
    for (fs::path& p : DataFolders(env)) folders.push_back(std::move(p));
    return folders;
}

} // namespace md::platform
