#include "platform/FileContents.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }
    // Closes now so that the caller sees the error a late write-back may report.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(path.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& folder) {
    const int fd = OpenRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

TReadFileResult ReadFileContents(const std::string& path, std::string& contents) {
    contents.clear();
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    TFd fd(OpenRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return errno == ENOENT ? TReadFileResult::Missing : TReadFileResult::Failed;
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0)
        return TReadFileResult::Failed;
    if (!S_ISREG(st.st_mode))
        return TReadFileResult::NotRegular;

    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.clear();
            return TReadFileResult::Failed;
        }
        if (got == 0)
            return TReadFileResult::Ok;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

namespace {

// Writes contents to a new file beside path, flushes it and renames it over path: a crash or a
// full disk leaves either the old file whole or the new one, never half of one.
bool ReplaceWhole(const std::string& path, const std::string& contents, const struct stat* old) {
    std::string temp = path + ".XXXXXX";
    TFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return false;
    // A new file keeps mkostemp's owner-only mode: settings are private to the user.
    if (old != nullptr) {
        ::fchmod(fd.Get(), old->st_mode & 07777);
        if (::fchown(fd.Get(), old->st_uid, old->st_gid) != 0) {
            // Only root may give a file away; the user's own file stays the user's.
        }
    }
    const bool written = WriteAll(fd.Get(), contents) && ::fsync(fd.Get()) == 0 && fd.Close();
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

} // namespace

bool ReplaceOwnFile(const std::string& path, const std::string& contents) {
    struct stat old;
    const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    return ReplaceWhole(path, contents, exists ? &old : nullptr);
}

TWriteFileResult WriteUserFile(const std::string& path, const std::string& contents) {
    // O_EXCL: a file that appears between the check and the creation is never replaced.
    TFd created(OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (created.Get() >= 0) {
        const bool written =
            WriteAll(created.Get(), contents) && ::fsync(created.Get()) == 0 && created.Close();
        if (!written)
            ::unlink(path.c_str()); // our own half-written file, created just now
        return written ? TWriteFileResult::Ok : TWriteFileResult::Failed;
    }
    if (errno != EEXIST)
        return TWriteFileResult::Failed;

    // Non-blocking and checked before any byte is written: a FIFO or device is never touched.
    TFd fd(OpenRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return errno == ENXIO || errno == EISDIR ? TWriteFileResult::NotRegular
                                                 : TWriteFileResult::Failed;
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0)
        return TWriteFileResult::Failed;
    if (!S_ISREG(st.st_mode))
        return TWriteFileResult::NotRegular;
    // The user agreed to replace the file; it is replaced whole, never rewritten in place, so
    // that a crash or a full disk leaves the old text intact. A link is followed to its file.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return TWriteFileResult::Failed;
    const std::string target(resolved);
    std::free(resolved);
    return ReplaceWhole(target, contents, &st) ? TWriteFileResult::Ok : TWriteFileResult::Failed;
}

} // namespace platform
