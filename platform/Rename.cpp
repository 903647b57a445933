#include "platform/RenameCall.h"
#include "platform/RenameFallback.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

namespace {

// Atomic: a test sets it on its own thread, the rename runs on a worker's.
std::atomic<RenameAt2Call> s_renameCall{nullptr};

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// ENOENT names either the source or the target's folder; only the first is SourceMissing.
RenameResult fromErrno(int error, const std::string& from) {
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return RenameResult::TargetExists;
    case ENOENT:
        return exists(from) ? RenameResult::Failed : RenameResult::SourceMissing;
    default:
        return RenameResult::Failed;
    }
}

// In a sticky folder (such as /tmp) only the owner of the file or of the folder may take a name
// away. Anyone else may still link the file, but the unlinks after it would both fail, and the
// file would keep its new name as a second one; so the link is never made.
bool mayUnlinkFromStickyFolder(const std::string& path) {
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

bool lacksNoReplace(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

} // namespace

void setRenameCall(RenameAt2Call call) noexcept {
    s_renameCall.store(call, std::memory_order_release);
}

RenameAt2Call renameCall() noexcept {
    return s_renameCall.load(std::memory_order_acquire);
}

RenameResult renameByLink(const std::string& from, const std::string& to,
                          UnlinkFunction unlinkOld) {
    if (unlinkOld == nullptr)
        unlinkOld = ::unlink;
    if (!mayUnlinkFromStickyFolder(from))
        return exists(from) ? RenameResult::Failed : RenameResult::SourceMissing;
    // link never replaces: an existing target gives EEXIST. Flags 0: a link is linked itself.
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
        return fromErrno(errno, from);
    if (unlinkOld(from.c_str()) != 0) {
        unlink(to.c_str());
        return RenameResult::Failed;
    }
    return RenameResult::Ok;
}

RenameResult renameNoReplace(const std::string& from, const std::string& to) {
    RenameAt2Call call = renameCall();
    if (call == nullptr)
        call = ::renameat2;
    if (call(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return RenameResult::Ok;
    const int error = errno;
    if (lacksNoReplace(error))
        return renameByLink(from, to);
    return fromErrno(error, from);
}

} // namespace morwick::platform
