#pragma once

// Everything below a folder, by relative path: each file with its bytes, each link with where
// it points, each folder, FIFO and socket by its kind. Two snapshots that compare equal mean
// that no name and no byte changed.

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

using Snapshot = std::map<std::string, std::string>;

// Everything is read relative to open folders, so that a tree deeper than PATH_MAX is seen
// whole.
inline std::string fileBytes(int folderFd, const char* name) {
    std::string bytes;
    const int fd = openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return "<unreadable>";
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return bytes;
}

// One entry of a snapshot for the thing named name in the open folder, told apart by its kind.
inline std::string describeAt(int folderFd, const char* name) {
    struct stat st;
    if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return "<missing>";
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t length = readlinkat(folderFd, name, target, sizeof target);
        return "link -> " + std::string(target, length < 0 ? 0 : static_cast<std::size_t>(length));
    }
    if (S_ISDIR(st.st_mode))
        return "folder";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISSOCK(st.st_mode))
        return "socket";
    if (!S_ISREG(st.st_mode))
        return "special";
    return "file: " + fileBytes(folderFd, name);
}

inline std::string describe(const std::string& path) {
    return describeAt(AT_FDCWD, path.c_str());
}

// prefix is put before each relative path.
inline void addToSnapshot(int folderFd, const std::string& prefix, Snapshot& out) {
    const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string description = describeAt(dirfd(dir), name.c_str());
        out[prefix + name] = description;
        if (description != "folder")
            continue;
        const int sub = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0) {
            addToSnapshot(sub, prefix + name + "/", out);
            close(sub);
        }
    }
    closedir(dir);
}

// folder ends in "/".
inline Snapshot snapshot(const std::string& folder) {
    Snapshot theSnapshot;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        addToSnapshot(fd, "", theSnapshot);
        close(fd);
    }
    return theSnapshot;
}

} // namespace testing_support
