#pragma once

// readTail for a name relative to an open folder, shared by the path form and ListedFolder.

#include "platform/FileSystem.h"

namespace morwick::platform {

// As readTail; name is relative to the folder open as folderFd, or a path with AT_FDCWD. The
// name is stat'ed first, following links, and opened only when that finds a regular file.
ReadTailResult readTailAt(int folderFd, const char* name, unsigned char* buffer, std::size_t count,
                          std::uint64_t& size, FileHead* head = nullptr);

// As readTailAt for a name that a folder listing has just given as a regular file: opened
// without the stat before it, and without following a link that took the name meanwhile.
ReadTailResult readListedRegularTailAt(int folderFd, const char* name, unsigned char* buffer,
                                       std::size_t count, std::uint64_t& size,
                                       FileHead* head = nullptr);

} // namespace morwick::platform
