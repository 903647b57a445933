#pragma once

// Trees deeper than the longest path that open and stat take (PATH_MAX), made and looked at one
// name at a time: each folder is made with mkdirat in the one before, each file opened with
// openat in its folder, so that no call here walks a long path and the code under test is the
// only thing that has to.

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// As a size, for arithmetic on path lengths.
inline constexpr std::size_t PathMax = PATH_MAX;

// A relative path of folders named letter repeated 200 times, ending in "/", longer than bytes.
inline std::string deepChain(std::size_t bytes, char letter = 'd') {
    const std::string name = std::string(200, letter) + "/";
    std::string chain;
    while (chain.size() <= bytes)
        chain += name;
    return chain;
}

// The names of relative, split at its separators.
inline std::vector<std::string> pathNames(const std::string& relative) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start)
            names.push_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Opens root (below PATH_MAX) and then each folder of relative in the one before, making the
// missing ones with mkdirat when make is set. The last one's descriptor, or -1 with errno.
inline int openDeepFolder(const std::string& root, const std::string& relative, bool make) {
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& name : pathNames(relative)) {
        if (folder < 0)
            return -1;
        if (make && mkdirat(folder, name.c_str(), 0755) != 0 && errno != EEXIST) {
            const int error = errno;
            close(folder);
            errno = error;
            return -1;
        }
        const int next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        close(folder);
        errno = error;
        folder = next;
    }
    return folder;
}

// Writes a file at relative below root, its folders made as needed.
inline void writeDeepFile(const std::string& root, const std::string& relative,
                          const std::string& content) {
    const std::size_t slash = relative.rfind('/');
    const std::string folderPart = slash == std::string::npos ? "" : relative.substr(0, slash);
    const std::string name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
    const int folder = openDeepFolder(root, folderPart, true);
    if (folder < 0)
        throw std::runtime_error("making " + folderPart + ": " + std::strerror(errno));
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    close(folder);
    if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        throw std::runtime_error("writing " + name + ": " + std::strerror(errno));
    close(fd);
}

// Whether something is at relative below root (lstat).
inline bool deepExists(const std::string& root, const std::string& relative) {
    const std::size_t slash = relative.rfind('/', relative.size() > 1 ? relative.size() - 2 : 0);
    const std::string folderPart = slash == std::string::npos ? "" : relative.substr(0, slash);
    std::string name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    const int folder = openDeepFolder(root, folderPart, false);
    if (folder < 0)
        return false;
    struct stat st;
    const bool found = fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    close(folder);
    return found;
}

// Makes the folders of relativeFolder (ending in "/" or empty) below root and the file name in
// the last of them with content. "" when done, else what failed.
inline std::string makeDeepFile(const std::string& root, const std::string& relativeFolder,
                                const std::string& name, const std::string& content) {
    try {
        writeDeepFile(root, relativeFolder + name, content);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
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
