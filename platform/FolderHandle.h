#pragma once

// An open folder, for work relative to it (openat, renameat2 with a folder descriptor): a deep
// folder is then reached however long its path, and a batch in one folder resolves its path
// once instead of for every file.

#include <cstdint>
#include <string>

namespace morwick::platform {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;

    // Opens the folder at path, of any length (platform/OpenFolder.h).
    // False, with error() the reason, when it cannot be opened; any folder held is closed first.
    bool open(const std::string& path);
    void close();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The file system it lies on (st_dev).
    std::uint64_t device() const { return m_device; }
    // The errno of the last failed open; 0 after a successful one.
    int error() const { return m_error; }

private:
    int m_fd = -1;
    std::uint64_t m_device = 0;
    int m_error = 0;
};

// The folder lists an item spelled exactly name, byte for byte. Where the file system ignores
// letter case, a lookup of a name finds the file under any spelling; only the listing tells
// the spelling. False also when the folder cannot be listed.
bool listsExactName(int folderFd, const char* name);

} // namespace morwick::platform
