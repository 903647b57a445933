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

// Opens a name believed to be a regular file, and reads its tail when it still is one. Opening
// is never harmless for all kinds (a watchdog or tape device acts on it), so the callers make
// sure of the kind first; the flags are for what may have taken the name since: non-blocking,
// so that a FIFO without a writer returns at once, and no terminal becomes ours.
bool readHead(int fd, FileHead& head) {
    std::size_t done = 0;
    while (done < head.count) {
        const ssize_t got =
            pread(fd, head.bytes + done, head.count - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

ReadTailResult openAndReadTail(int folderFd, const char* name, int extraFlags,
                               unsigned char* buffer, std::size_t count, std::uint64_t& size,
                               FileHead* head) {
    int fd;
    do
        fd = openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags);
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
    if (head)
        head->read = size >= head->count && readHead(fd, *head);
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

} // namespace

ReadTailResult readTailAt(int folderFd, const char* name, unsigned char* buffer, std::size_t count,
                          std::uint64_t& size, FileHead* head) {
    struct stat st;
    if (fstatat(folderFd, name, &st, 0) != 0)
        return ReadTailResult::Failed;
    if (!S_ISREG(st.st_mode))
        return ReadTailResult::NotRegular;
    // Known before the open, for a regular file that cannot be opened or read.
    std::uint64_t regularSize = static_cast<std::uint64_t>(st.st_size);
    const ReadTailResult result =
        openAndReadTail(folderFd, name, 0, buffer, count, regularSize, head);
    if (result != ReadTailResult::NotRegular)
        size = regularSize;
    return result;
}

ReadTailResult readListedRegularTailAt(int folderFd, const char* name, unsigned char* buffer,
                                       std::size_t count, std::uint64_t& size, FileHead* head) {
    return openAndReadTail(folderFd, name, O_NOFOLLOW, buffer, count, size, head);
}

ReadTailResult readTail(const std::string& path, unsigned char* buffer, std::size_t count,
                        std::uint64_t& size) {
    const PathAt at(path);
    if (!at.valid())
        return ReadTailResult::Failed;
    return readTailAt(at.folder(), at.name(), buffer, count, size);
}

} // namespace morwick::platform
