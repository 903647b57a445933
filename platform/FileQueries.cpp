#include "platform/FileSystem.h"
#include "platform/OpenFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

namespace {

bool statPath(const std::string& path, struct stat& st, int& error) {
    const PathAt at(path);
    if (!at.valid()) {
        error = at.error();
        return false;
    }
    if (fstatat(at.folder(), at.name(), &st, 0) != 0) {
        error = errno;
        return false;
    }
    error = 0;
    return true;
}

} // namespace

PathState pathState(const std::string& path) {
    struct stat st;
    PathState state;
    state.exists = statPath(path, st, state.error);
    state.isFolder = state.exists && S_ISDIR(st.st_mode);
    return state;
}

bool fileExists(const std::string& path) {
    const PathState state = pathState(path);
    return state.exists && !state.isFolder;
}

bool folderExists(const std::string& path) {
    return pathState(path).isFolder;
}

bool fileNameExists(const std::string& path) {
    const PathAt at(path);
    struct stat st;
    return at.valid() && fstatat(at.folder(), at.name(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(st.st_mode);
}

bool fileSize(const std::string& path, std::uint64_t& size) {
    struct stat st;
    int error = 0;
    if (!statPath(path, st, error))
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool modifiedTime(const std::string& path, std::int64_t& seconds) {
    struct stat st;
    int error = 0;
    if (!statPath(path, st, error))
        return false;
    seconds = static_cast<std::int64_t>(st.st_mtime);
    return true;
}

bool entrySize(const std::string& path, std::uint64_t& size) {
    const PathAt at(path);
    if (!at.valid())
        return false;
    struct stat st;
    // A regular file, the common case, takes one call; the name's own lstat only for the rest.
    if ((fstatat(at.folder(), at.name(), &st, 0) != 0 || !S_ISREG(st.st_mode)) &&
        fstatat(at.folder(), at.name(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool folderIdentity(const std::string& path, bool followLink, std::uint64_t& device,
                    std::uint64_t& inode, int& error) {
    // Opened as a listing opens it, so that it fails as that would (a folder that may not be
    // read, too); without the separator at the end, which would have a link there followed.
    std::string bare = path;
    while (bare.size() > 1 && bare.back() == Separator)
        bare.pop_back();
    const int fd = openFolder(bare, followLink ? O_RDONLY : O_RDONLY | O_NOFOLLOW);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    error = known ? 0 : errno;
    close(fd);
    if (!known)
        return false;
    device = static_cast<std::uint64_t>(st.st_dev);
    inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

std::uint64_t descriptorLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return ~std::uint64_t{0};
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace morwick::platform
