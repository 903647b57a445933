#include "platform/FileSystem.h"

#include <sys/stat.h>

namespace morwick::platform {

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileNameExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool fileSize(const std::string& path, std::uint64_t& size) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool entrySize(const std::string& path, std::uint64_t& size) {
    struct stat st;
    // A regular file, the common case, takes one call; the name's own lstat only for the rest.
    if ((stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) && lstat(path.c_str(), &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

} // namespace morwick::platform
