#pragma once

// Trees deeper than PATH_MAX, which no call may name by their full path: made and removed
// relative to open folders.

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// Makes the folders of relativeFolder (names separated by "/", ending in "/" or empty) below
// root, one at a time, and the file name in the last of them with content. "" when done, else
// what failed.
inline std::string makeDeepFile(const std::string& root, const std::string& relativeFolder,
                                const std::string& name, const std::string& content) {
    int at = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0)
        return "open " + root + ": " + std::strerror(errno);
    std::size_t start = 0;
    while (start < relativeFolder.size()) {
        const std::size_t slash = relativeFolder.find('/', start);
        const std::string part = relativeFolder.substr(start, slash - start);
        start = slash == std::string::npos ? relativeFolder.size() : slash + 1;
        if (mkdirat(at, part.c_str(), 0755) != 0 && errno != EEXIST) {
            close(at);
            return "mkdir " + part + ": " + std::strerror(errno);
        }
        const int next = openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(at);
        if (next < 0)
            return "open " + part + ": " + std::strerror(errno);
        at = next;
    }
    const int fd = openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    close(at);
    if (fd < 0)
        return "create " + name + ": " + std::strerror(errno);
    const bool written =
        write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    close(fd);
    return written ? "" : "write " + name + " failed";
}

// Removes everything in the folder open as folderFd, however deep.
inline void removeContents(int folderFd) {
    const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st;
        if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            // A folder the test made unreadable is opened for its removal all the same.
            fchmodat(dirfd(dir), name, 0700, 0);
            const int sub = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0) {
                removeContents(sub);
                close(sub);
            }
            unlinkat(dirfd(dir), name, AT_REMOVEDIR);
        } else {
            unlinkat(dirfd(dir), name, 0);
        }
    }
    closedir(dir);
}

} // namespace testing_support
