#include "platform/OpenFolder.h"
#include "platform/ReadTailAt.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
};

} // namespace

ReadTailResult readTailAt(int folderFd, const char* name, unsigned char* buffer, std::size_t count,
                          std::uint64_t& size) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    int fd;
    do
        fd = openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return ReadTailResult::Failed;
    FdCloser closer{fd};

    struct stat st;
    if (fstat(fd, &st) != 0)
        return ReadTailResult::Failed;
    // A FIFO, socket or device must never be read: it would block or consume its data.
    if (!S_ISREG(st.st_mode))
        return ReadTailResult::NotRegular;
    size = static_cast<std::uint64_t>(st.st_size);
    if (size <= count)
        return ReadTailResult::TooShort;

    std::size_t done = 0;
    off_t offset = st.st_size - static_cast<off_t>(count);
    while (done < count) {
        const ssize_t got = pread(fd, buffer + done, count - done, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return ReadTailResult::Failed; // error, or the file shrank meanwhile
        done += static_cast<std::size_t>(got);
        offset += got;
    }
    return ReadTailResult::Ok;
}

ReadTailResult readTail(const std::string& path, unsigned char* buffer, std::size_t count,
                        std::uint64_t& size) {
    const PathAt at(path);
    if (!at.valid())
        return ReadTailResult::Failed;
    return readTailAt(at.folder(), at.name(), buffer, count, size);
}

} // namespace morwick::platform
