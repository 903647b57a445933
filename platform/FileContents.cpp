#include "platform/FileContents.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now so that the caller sees the error a late write-back may report.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(path.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const std::string& contents) {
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

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
    const int fd = openRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

ReadFileResult readFileContents(const std::string& path, std::string& contents) {
    contents.clear();
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    Fd fd(openRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return errno == ENOENT ? ReadFileResult::Missing : ReadFileResult::Failed;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return ReadFileResult::Failed;
    if (!S_ISREG(st.st_mode))
        return ReadFileResult::NotRegular;

    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            contents.clear();
            return ReadFileResult::Failed;
        }
        if (got == 0)
            return ReadFileResult::Ok;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
}

namespace {

// Writes contents to a new file beside path, flushes it and renames it over path: a crash or a
// full disk leaves either the old file whole or the new one, never half of one.
bool replaceWhole(const std::string& path, const std::string& contents, const struct stat* old) {
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    // A new file keeps mkostemp's owner-only mode: settings are private to the user.
    if (old != nullptr) {
        ::fchmod(fd.get(), old->st_mode & 07777);
        if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0) {
            // Only root may give a file away; the user's own file stays the user's.
        }
    }
    const bool written = writeAll(fd.get(), contents) && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

} // namespace

bool replaceOwnFile(const std::string& path, const std::string& contents) {
    struct stat old;
    const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    return replaceWhole(path, contents, exists ? &old : nullptr);
}

WriteFileResult writeUserFile(const std::string& path, const std::string& contents) {
    // O_EXCL: a file that appears between the check and the creation is never replaced.
    Fd created(openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (created.get() >= 0) {
        const bool written =
            writeAll(created.get(), contents) && ::fsync(created.get()) == 0 && created.close();
        if (!written)
            ::unlink(path.c_str()); // our own half-written file, created just now
        return written ? WriteFileResult::Ok : WriteFileResult::Failed;
    }
    if (errno != EEXIST)
        return WriteFileResult::Failed;

    // Non-blocking and checked before any byte is written: a FIFO or device is never touched.
    Fd fd(openRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return errno == ENXIO || errno == EISDIR ? WriteFileResult::NotRegular
                                                 : WriteFileResult::Failed;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return WriteFileResult::Failed;
    if (!S_ISREG(st.st_mode))
        return WriteFileResult::NotRegular;
    // The user agreed to replace the file; it is replaced whole, never rewritten in place, so
    // that a crash or a full disk leaves the old text intact. A link is followed to its file.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return WriteFileResult::Failed;
    const std::string target(resolved);
    std::free(resolved);
    return replaceWhole(target, contents, &st) ? WriteFileResult::Ok : WriteFileResult::Failed;
}

} // namespace morwick::platform
