#pragma once

// readTail for a name relative to an open folder, shared by the path form and ListedFolder.

#include "platform/FileSystem.h"

namespace morwick::platform {

// As readTail; name is relative to the folder open as folderFd, or a path with AT_FDCWD.
ReadTailResult readTailAt(int folderFd, const char* name, unsigned char* buffer, std::size_t count,
                          std::uint64_t& size);

} // namespace morwick::platform
