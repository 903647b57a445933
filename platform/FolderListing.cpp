#include "platform/FileSystem.h"
#include "platform/OpenFolder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

static_assert(sizeof(off_t) == 8, "sizes above 4 GiB need a 64-bit off_t");

namespace {

// Closes the listing on every way out, also when visit throws.
struct DirCloser {
    DIR* dir;
    ~DirCloser() { closedir(dir); }
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

bool listFolder(const std::string& folder, const std::function<bool(const FolderItem&)>& visit) {
    // Opened piece by piece when the path is longer than open takes.
    const int fd = openFolder(folder);
    if (fd < 0)
        return false;
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return false;
    }
    DirCloser closer{dir};
    const int dirFd = dirfd(dir);
    FolderItem item;
    while (const dirent* ent = readdir(dir)) {
        if (isDotOrDotDot(ent->d_name))
            continue;
        item.name = ent->d_name;
        item.isHidden = ent->d_name[0] == '.';
        struct stat st;
        if (fstatat(dirFd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // lstat: a link is never a folder, and its size is the link's own.
            item.isFolder = S_ISDIR(st.st_mode);
            item.size = static_cast<std::uint64_t>(st.st_size);
        } else if (errno == ENOENT) {
            continue; // gone between readdir and lstat
        } else {
            // A folder we may read but not search: the kind is all we know.
            item.isFolder = ent->d_type == DT_DIR;
            item.size = 0;
        }
        if (!visit(item))
            break;
    }
    return true;
}

} // namespace morwick::platform
