// Opening a sound file on Windows: a regular file only, judged by its handle, then handed to the C
// library as a file descriptor for the readers that take one.
#include "sound/SoundFile.h"

#include "platform/windows/LongPath.h"
#include "platform/windows/Unicode.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace md {

OpenedSound OpenSoundFile(const std::filesystem::path& file) {
    OpenedSound s;
    // A folder opens too, and is then found to be no file.
    const HANDLE h = CreateFileW(platform::windows::LongPath(file).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        s.problem = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                        ? "is missing"
                        : "cannot be opened: " + platform::windows::ErrorText(error);
        return s;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        s.problem = "is not a file";
    } else if (const std::uintmax_t size = (std::uintmax_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
               size > kLargestSoundFile) {
        s.problem = TooLargeForASound(size);
    } else {
        // The descriptor owns the handle from here on: closing it closes both.
        s.fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
        if (s.fd >= 0) return s;
        s.problem = "cannot be opened";
    }
    CloseHandle(h);
    return s;
}

} // namespace md
