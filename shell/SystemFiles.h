// The calls to the operating system that the progress file and the choice of its folder make,
// written once for each system: platform/posix/SystemFiles.cpp and platform/windows/SystemFiles.cpp
// (CMake builds the one of the system it builds for). What the game does with the files, the
// progress rules, stays in ProgressFile.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace md::system {

// Characters a file name cannot hold on this system besides '/', NUL and the control characters,
// which no system takes: none on Linux; \ : * ? " < > | on Windows.
extern const std::string_view kNotInFileNames;

// Whether a file name is Unicode text (Windows) rather than bytes (Linux): then a byte that is no
// part of a well-formed UTF-8 character cannot stand in one.
extern const bool kFileNamesAreText;

// The start of a file, read without waiting: a pipe or a device in its place is never read.
struct FileStart {
    bool denied = false;     // something is there that we may not read
    bool regular = false;    // a regular file, opened
    bool failed = false;     // a regular file whose reading failed midway
    std::string bytes;       // its first bytes, at most `limit` of them
    std::uintmax_t size = 0; // the whole file's size
};
FileStart ReadFileStart(const std::filesystem::path& file, std::size_t limit);

// Holds the folder's lock while it lives: one save or setting aside at a time, also among copies
// of the game. A folder that cannot be locked is used unlocked.
class FolderLock {
  public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    std::intptr_t handle_;
};

// Moves a file to a name no file has; never over another file.
enum class Moved { Yes, NameTaken, Failed };
Moved MoveToNewName(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the bytes to a new file in the folder whose name is the prefix and six characters of its
// own, makes them last through a power cut, and puts that file in place of `target` in one step,
// an older file of that name replaced. False, with the new file removed and `target` as it was,
// when any step fails.
bool WriteReplacing(const std::filesystem::path& folder, const std::string& tempPrefix,
                    std::string_view bytes, const std::filesystem::path& target);

// Whether files can be made in the folder.
bool CanWriteIn(const std::filesystem::path& folder);

} // namespace md::system
