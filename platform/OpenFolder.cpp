#include "platform/OpenFolder.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace morwick::platform {

namespace {

int openAt(int folder, const char* name, int flags) {
    int fd;
    do
        fd = openat(folder, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

void closeKeepingErrno(int fd) {
    if (fd < 0 || fd == AT_FDCWD)
        return;
    const int error = errno;
    ::close(fd);
    errno = error;
}

} // namespace

int openFolder(const std::string& path, int flags) {
    const int lastFlags = O_DIRECTORY | O_CLOEXEC | flags;
    if (path.size() < PATH_MAX)
        return openAt(AT_FDCWD, path.c_str(), lastFlags);
    constexpr int WayFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    int folder = AT_FDCWD;
    std::size_t at = 0;
    if (path[0] == '/') {
        folder = openAt(AT_FDCWD, "/", WayFlags);
        if (folder < 0)
            return -1;
        at = 1;
    }
    for (;;) {
        while (at < path.size() && path[at] == '/')
            ++at;
        if (path.size() - at < PATH_MAX) {
            const std::string piece = at < path.size() ? path.substr(at) : std::string(".");
            const int fd = openAt(folder, piece.c_str(), lastFlags);
            closeKeepingErrno(folder);
            return fd;
        }
        // The longest piece that open takes, cut at a separator: a name is never longer than
        // NAME_MAX, so there is one.
        const std::size_t end = path.rfind('/', at + PATH_MAX - 2);
        if (end == std::string::npos || end <= at) {
            closeKeepingErrno(folder);
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string piece = path.substr(at, end - at);
        const int next = openAt(folder, piece.c_str(), WayFlags);
        closeKeepingErrno(folder);
        if (next < 0)
            return -1;
        folder = next;
        at = end + 1;
    }
}

PathAt::PathAt(const std::string& path) {
    if (path.size() < PATH_MAX) {
        m_name = path;
        return;
    }
    std::size_t length = path.size();
    while (length > 1 && path[length - 1] == '/')
        --length;
    const std::size_t slash = path.rfind('/', length - 1);
    if (slash == std::string::npos) {
        m_error = ENAMETOOLONG;
        return;
    }
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    m_name = path.substr(slash + 1); // with the separators at its end: they mean what they mean
    m_folder = openFolder(folder, O_PATH);
    if (m_folder < 0) {
        m_error = errno;
        m_folder = AT_FDCWD;
        return;
    }
    m_owned = true;
}

PathAt::~PathAt() {
    if (m_owned)
        ::close(m_folder);
}

} // namespace morwick::platform
