#include "platform/RenameCall.h"
#include "platform/RenameFallback.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Atomic: a test sets it on its own thread, the rename runs on a worker's.
std::atomic<TRenameAt2Call> renameCall{nullptr};

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// ENOENT names either the source or the target's folder; only the first is SourceMissing.
TRenameResult FromErrno(int error, const std::string& from) {
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return TRenameResult::TargetExists;
    case ENOENT:
        return Exists(from) ? TRenameResult::Failed : TRenameResult::SourceMissing;
    default:
        return TRenameResult::Failed;
    }
}

// In a sticky folder (such as /tmp) only the owner of the file or of the folder may take a name
// away. Anyone else may still link the file, but the unlinks after it would both fail, and the
// file would keep its new name as a second one; so the link is never made.
bool MayUnlinkFromStickyFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat folderStat, fileStat;
    if (stat(folder.c_str(), &folderStat) != 0 || (folderStat.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = geteuid();
    // Root is taken to hold CAP_FOWNER, which overrides the sticky bit.
    return user == 0 || user == folderStat.st_uid ||
           (lstat(path.c_str(), &fileStat) == 0 && user == fileStat.st_uid);
}

bool LacksNoReplace(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

} // namespace

void SetRenameCall(TRenameAt2Call call) noexcept {
    renameCall.store(call, std::memory_order_release);
}

TRenameAt2Call RenameCall() noexcept {
    return renameCall.load(std::memory_order_acquire);
}

TRenameResult RenameByLink(const std::string& from, const std::string& to,
                           TUnlinkFunction unlinkOld) {
    if (unlinkOld == nullptr)
        unlinkOld = ::unlink;
    if (!MayUnlinkFromStickyFolder(from))
        return Exists(from) ? TRenameResult::Failed : TRenameResult::SourceMissing;
    // link never replaces: an existing target gives EEXIST. Flags 0: a link is linked itself.
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
        return FromErrno(errno, from);
    if (unlinkOld(from.c_str()) != 0) {
        unlink(to.c_str());
        return TRenameResult::Failed;
    }
    return TRenameResult::Ok;
}

TRenameResult RenameNoReplace(const std::string& from, const std::string& to) {
    TRenameAt2Call call = RenameCall();
    if (call == nullptr)
        call = ::renameat2;
    if (call(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return TRenameResult::Ok;
    const int error = errno;
    if (LacksNoReplace(error))
        return RenameByLink(from, to);
    return FromErrno(error, from);
}

} // namespace platform
