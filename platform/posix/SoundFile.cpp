// Opening a sound file on Linux (and other POSIX systems): without waiting for a pipe's writer.
#include "sound/SoundFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace md {

OpenedSound OpenSoundFile(const std::filesystem::path& file) {
    OpenedSound s;
    // Opening does not wait for a pipe's writer.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        s.problem = errno == ENOENT ? "is missing" : std::string("cannot be opened: ") + std::strerror(errno);
        return s;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        s.problem = "is not a file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > kLargestSoundFile) {
        s.problem = TooLargeForASound(static_cast<std::uintmax_t>(st.st_size));
    } else {
        // Reads from here on wait for the disk as usual.
        const int flags = fcntl(fd, F_GETFL);
        if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        s.fd = fd;
        return s;
    }
    close(fd);
    return s;
}

} // namespace md
