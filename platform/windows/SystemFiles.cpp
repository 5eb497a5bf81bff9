// The progress file's calls to Windows: open without waiting and with others free to replace the
// file, a named mutex for the folder's lock, MoveFileExW for the moves, FlushFileBuffers and
// MOVEFILE_WRITE_THROUGH so that a save lasts through a power cut.
#include "shell/SystemFiles.h"

#include "platform/windows/LongPath.h"

#include <windows.h>

#include <cstdio>
#include <random>

namespace md::system {

using platform::windows::LongPath;

const std::string_view kNotInFileNames = "\\:*?\"<>|";
const bool kFileNamesAreText = true;

namespace {

// Opens a file for reading, a folder too (which then is no regular file), leaving others free to
// read, write, replace or delete it.
HANDLE OpenForReading(const std::filesystem::path& file) {
    return CreateFileW(LongPath(file).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Six characters for a new file's name, different at every call.
std::string SixCharacters() {
    static std::mt19937_64 random([] {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return static_cast<std::uint64_t>(now.QuadPart) ^ (std::uint64_t{GetCurrentProcessId()} << 32);
    }());
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string six;
    for (int i = 0; i < 6; ++i) six += kLetters[random() % (sizeof kLetters - 1)];
    return six;
}

} // namespace

FileStart ReadFileStart(const std::filesystem::path& file, std::size_t limit) {
    FileStart s;
    const HANDLE h = OpenForReading(file);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Held open by another program that lets nobody read it is as good as denied.
        s.denied =
            error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        return s;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    s.regular = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (s.regular) {
        s.size = (std::uintmax_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        s.bytes.resize(limit);
        std::size_t got = 0;
        while (got < s.bytes.size()) {
            DWORD n = 0;
            if (!ReadFile(h, s.bytes.data() + got, static_cast<DWORD>(s.bytes.size() - got), &n, nullptr)) {
                s.failed = true;
                break;
            }
            if (n == 0) break;
            got += n;
        }
        s.bytes.resize(got);
    }
    CloseHandle(h);
    return s;
}

// The lock is a mutex named by the folder's own full name, as the system gives it (whatever path
// led to it, in capitals, since names differ in case only), so every copy of the game in the
// player's session that saves into this folder waits for the one that holds it.
FolderLock::FolderLock(const std::filesystem::path& folder) : handle_(0) {
    const HANDLE dir = CreateFileW(LongPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE) return;
    std::wstring name(32768, L'\0');
    const DWORD n =
        GetFinalPathNameByHandleW(dir, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    CloseHandle(dir);
    if (n == 0 || n >= name.size()) return;
    name.resize(n);
    CharUpperBuffW(name.data(), n);
    std::uint64_t hash = 1469598103934665603ull;
    for (wchar_t c : name) hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    wchar_t mutexName[64];
    std::swprintf(mutexName, 64, L"Local\\Murkdelve-folder-%016llx", static_cast<unsigned long long>(hash));
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName);
    if (!mutex) return;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    // Abandoned: a copy of the game ended while it held the lock; it is ours now all the same.
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        handle_ = reinterpret_cast<std::intptr_t>(mutex);
    else
        CloseHandle(mutex);
}

FolderLock::~FolderLock() {
    if (!handle_) return;
    const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

Moved MoveToNewName(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING a file of that name stops the move.
    if (MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), 0)) return Moved::Yes;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Moved::NameTaken : Moved::Failed;
}

bool WriteReplacing(const std::filesystem::path& folder, const std::string& tempPrefix,
                    std::string_view bytes, const std::filesystem::path& target) {
    std::filesystem::path temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = folder / (tempPrefix + SixCharacters());
        h = CreateFileW(LongPath(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        DWORD n = 0;
        ok = WriteFile(h, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &n, nullptr) &&
             n > 0;
        written += n;
    }
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    // One step, an older file replaced; std::rename would refuse to replace one.
    ok = ok && MoveFileExW(LongPath(temp).c_str(), LongPath(target).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(LongPath(temp).c_str());
    return ok;
}

bool CanWriteIn(const std::filesystem::path& folder) {
    // Only a try tells: the read-only attribute of a folder says nothing, its permissions do.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const HANDLE h = CreateFileW(
            LongPath(folder / (".Murkdelve-" + SixCharacters())).c_str(), GENERIC_WRITE, 0, nullptr,
            CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
            nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

} // namespace md::system
