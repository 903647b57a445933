#pragma once

// ReadTail for a name relative to an open folder, shared by the path form and TListedFolder.

#include "platform/FileSystem.h"

namespace platform {

// As ReadTail; name is relative to the folder open as folderFd, or a path with AT_FDCWD.
TReadTailResult ReadTailAt(int folderFd, const char* name, unsigned char* buffer, std::size_t count,
                           std::uint64_t& size);

} // namespace platform
