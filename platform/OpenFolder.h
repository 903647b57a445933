#pragma once

// Folders and files of any path length. open and stat refuse a path of PATH_MAX bytes or more
// (ENAMETOOLONG), while a tree may be deeper than that: these open such a path piece by piece,
// each piece relative to the folder opened before it, so that every call relative to a folder
// handle (openat, fstatat, renameat2, linkat, unlinkat) reaches what lies there.

#include <fcntl.h>
#include <string>

namespace morwick::platform {

// Opens the folder at path, absolute or relative to the current folder, of any length: one
// open below PATH_MAX bytes, else one openat per piece of fewer than PATH_MAX bytes, the pieces
// before the last with O_PATH (only search permission is needed on the way, as for open).
// Links on the way are followed as open follows them. The last piece is opened with
// O_DIRECTORY | O_CLOEXEC | flags (O_RDONLY to list it; O_PATH only to reach what is in it;
// O_NOFOLLOW so that a link there is not followed). Returns the descriptor, the caller's to
// close, or -1 with errno set.
int openFolder(const std::string& path, int flags = O_RDONLY);

// A path as a folder handle and a name in it, for the *at calls: a path shorter than PATH_MAX
// stays whole, relative to AT_FDCWD, with no open at all; a longer one has its folder opened
// (openFolder with O_PATH) and its last name (with any separators after it) as the name.
class PathAt {
public:
    explicit PathAt(const std::string& path);
    ~PathAt();
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;

    // False when the folder of a long path could not be opened; errno was error() then.
    bool valid() const { return m_error == 0; }
    int error() const { return m_error; }
    // AT_FDCWD, or the open folder.
    int folder() const { return m_folder; }
    const char* name() const { return m_name.c_str(); }

private:
    int m_folder = AT_FDCWD;
    bool m_owned = false;
    int m_error = 0;
    std::string m_name;
};

} // namespace morwick::platform
