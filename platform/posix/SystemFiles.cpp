// The progress file's calls to Linux (and other POSIX systems): open without waiting for a pipe,
// flock on the folder, rename without replacing, fsync of the file and the folder.
#include "shell/SystemFiles.h"
#include "platform/posix/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace md::system {

const std::string_view kNotInFileNames = "";
const bool kFileNamesAreText = false;

FileStart ReadFileStart(const std::filesystem::path& file, std::size_t limit) {
    FileStart s;
    // Opening does not wait for a pipe's writer.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        s.denied = errno == EACCES || errno == EPERM;
        return s;
    }
    struct stat st {};
    s.regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (s.regular) {
        s.size = static_cast<std::uintmax_t>(st.st_size);
        s.bytes.resize(limit);
        std::size_t got = 0;
        while (got < s.bytes.size()) {
            const ssize_t n = read(fd, s.bytes.data() + got, s.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) s.failed = true;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        s.bytes.resize(got);
    }
    close(fd);
    return s;
}

FolderLock::FolderLock(const std::filesystem::path& folder)
    : handle_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (handle_ >= 0)
        while (flock(static_cast<int>(handle_), LOCK_EX) != 0 && errno == EINTR) {
        }
}

FolderLock::~FolderLock() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

Moved MoveToNewName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Moved::Yes;
    if (errno == EEXIST) return Moved::NameTaken;
    if (errno != EINVAL && errno != ENOSYS) return Moved::Failed;
    // A file system that cannot rename without replacing: a second link, then the first goes.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return Moved::Yes;
    }
    return errno == EEXIST ? Moved::NameTaken : Moved::Failed;
}

namespace {

// Makes a rename in the folder last through a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

bool WriteReplacing(const std::filesystem::path& folder, const std::string& tempPrefix,
                    std::string_view bytes, const std::filesystem::path& target) {
    std::string temp = (folder / (tempPrefix + "XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, 0644) == 0;
    ok = ok && md::platform::posix::WriteAll(fd, bytes);
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (ok)
        SyncFolder(folder);
    else
        unlink(temp.c_str());
    return ok;
}

bool CanWriteIn(const std::filesystem::path& folder) {
    return access(folder.c_str(), W_OK) == 0;
}

} // namespace md::system
