#pragma once

// The rename used where the file system lacks RENAME_NOREPLACE, offered on its own so that it
// can be exercised on any file system.

#include "platform/FileSystem.h"

namespace morwick::platform {

using UnlinkFunction = int (*)(const char* path);

// Links to, then unlinks from. When from cannot be unlinked the new link is removed again, so
// the file keeps its old name, and the result is Failed. In a sticky folder where the user owns
// neither from nor the folder nothing is linked: the new link could not be removed again. unlinkOld
// replaces unlink(2) in tests.
RenameResult renameByLink(const std::string& from, const std::string& to,
                          UnlinkFunction unlinkOld = nullptr);

} // namespace morwick::platform
