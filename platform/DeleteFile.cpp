#include "platform/FileSystem.h"
#include "platform/OpenFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

bool deleteFile(const std::string& path) {
    const PathAt at(path);
    if (!at.valid())
        return false;
    struct stat st;
    // lstat: a link to a folder is removed as a link; a real folder is refused.
    if (fstatat(at.folder(), at.name(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
        return false;
    return unlinkat(at.folder(), at.name(), 0) == 0;
}

} // namespace morwick::platform
