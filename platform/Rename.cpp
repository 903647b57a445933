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
