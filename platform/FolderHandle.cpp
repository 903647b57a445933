#include "platform/FolderHandle.h"

#include "platform/OpenFolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace morwick::platform {

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int openAt(int at, const char* path, int flags) {
    int fd;
    do
        fd = openat(at, path, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FolderHandle::~FolderHandle() {
    close();
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_device(other.m_device), m_error(other.m_error) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_device = other.m_device;
        m_error = other.m_error;
    }
    return *this;
}

void FolderHandle::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool FolderHandle::open(const std::string& path) {
    close();
    m_fd = openFolder(path);
    if (m_fd < 0) {
        m_error = errno;
        return false;
    }
    struct stat st;
    if (fstat(m_fd, &st) != 0) {
        m_error = errno;
        close();
        return false;
    }
    m_device = static_cast<std::uint64_t>(st.st_dev);
    m_error = 0;
    return true;
}

bool listsExactName(int folderFd, const char* name) {
    // A descriptor of its own, so that the listing starts at the beginning and leaves the
    // caller's untouched.
    const int fd = openAt(folderFd, ".", FolderFlags);
    if (fd < 0)
        return false;
    bool found = false;
    alignas(dirent64) char buffer[32768];
    while (!found) {
        const ssize_t got = getdents64(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got && !found;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            found = std::strcmp(entry->d_name, name) == 0;
        }
    }
    ::close(fd);
    return found;
}

} // namespace morwick::platform
