#include "platform/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

bool deleteFile(const std::string& path) {
    struct stat st;
    // lstat: a link to a folder is removed as a link; a real folder is refused.
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return unlink(path.c_str()) == 0;
}

} // namespace morwick::platform
