#pragma once

// Everything below a folder, by relative path: each file with its bytes, each link with where
// it points, each folder, FIFO and socket by its kind. Two snapshots that compare equal mean
// that no name and no byte changed.

#include <cstdio>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

using Snapshot = std::map<std::string, std::string>;

inline std::string fileBytes(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "<unreadable>";
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// One entry of a snapshot for the thing at path, told apart by its kind.
inline std::string describe(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return "<missing>";
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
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
    return "file: " + fileBytes(path);
}

// folder ends in "/"; prefix is put before each relative path.
inline void addToSnapshot(const std::string& folder, const std::string& prefix, Snapshot& out) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string description = describe(folder + name);
        out[prefix + name] = description;
        if (description == "folder")
            addToSnapshot(folder + name + "/", prefix + name + "/", out);
    }
    closedir(dir);
}

// folder ends in "/".
inline Snapshot snapshot(const std::string& folder) {
    Snapshot theSnapshot;
    addToSnapshot(folder, "", theSnapshot);
    return theSnapshot;
}

} // namespace testing_support
