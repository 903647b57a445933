#pragma once

// The two renames used where the file system lacks RENAME_NOREPLACE (platform/Rename.h),
// offered on their own so that each can be exercised on any file system. Names are relative to
// folderFd, or paths with AT_FDCWD.

#include "platform/Rename.h"

namespace morwick::platform {

// unlinkat's own signature.
using UnlinkFunction = int (*)(int folderFd, const char* name, int flags);

// Links to, then unlinks from. When from cannot be unlinked the new link is removed again, so
// the file keeps its old name, and the result is Failed. In a sticky folder where the user owns
// neither from nor the folder nothing is linked: the new link could not be removed again. unlinkOld
// replaces unlinkat(2) in tests.
RenameOutcome renameByLink(int folderFd, const char* from, const char* to,
                           UnlinkFunction unlinkOld = nullptr);
inline RenameOutcome renameByLink(const std::string& from, const std::string& to,
                                  UnlinkFunction unlinkOld = nullptr) {
    return renameByLink(-100 /* AT_FDCWD */, from.c_str(), to.c_str(), unlinkOld);
}

// Tests the target with lstat, renames, and checks that from is gone and to is the file that
// was at from. TargetExists for any item at to, even another spelling of from's own name
// where the file system ignores letter case.
RenameOutcome renameChecked(int folderFd, const char* from, const char* to);

// Gives the file at from the spelling to, where the file system takes the two for one name
// because it ignores letter case: a plain rename, made only when the folder lists from and no
// item spelled to, and Ok only when the listing shows to and no longer from afterwards. Failed,
// with error 0, where the file system kept the old spelling.
RenameOutcome respell(int folderFd, const char* from, const char* to);

// The answers of renameat2 and linkat that mean the file system lacks the feature.
bool lacksNoReplace(int error);
bool lacksLinks(int error);

} // namespace morwick::platform
