#include "platform/Rename.h"

#include "platform/FolderHandle.h"
#include "platform/RenameCall.h"
#include "platform/RenameFallback.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::platform {

static_assert(AT_FDCWD == -100, "renameByLink's path form passes AT_FDCWD as -100");

namespace {

// Atomic: a test sets them on its own thread, the rename runs on a worker's.
std::atomic<RenameAt2Call> s_renameCall{nullptr};
std::atomic<LinkAtCall> s_linkCall{nullptr};
std::atomic<RenameAtCall> s_plainRenameCall{nullptr};

bool exists(int folderFd, const char* name) {
    struct stat st;
    return fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

RenameOutcome outcome(RenameResult result, int error) {
    return RenameOutcome{result, error};
}

// ENOENT names either the source or the target's folder; only the first is SourceMissing.
RenameOutcome fromErrno(int error, int folderFd, const char* from) {
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return outcome(RenameResult::TargetExists, error);
    case ENOENT:
        return outcome(exists(folderFd, from) ? RenameResult::Failed : RenameResult::SourceMissing,
                       error);
    default:
        return outcome(RenameResult::Failed, error);
    }
}

// In a sticky folder (such as /tmp) only the owner of the file or of the folder may take a name
// away. Anyone else may still link the file, but the unlinks after it would both fail, and the
// file would keep its new name as a second one; so the link is never made.
bool mayUnlinkFromStickyFolder(int folderFd, const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder =
        slash == nullptr ? "." : (slash == path ? "/" : std::string(path, slash));
    struct stat folderStat, fileStat;
    if (fstatat(folderFd, folder.c_str(), &folderStat, 0) != 0 ||
        (folderStat.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = geteuid();
    // Root is taken to hold CAP_FOWNER, which overrides the sticky bit.
    return user == 0 || user == folderStat.st_uid ||
           (fstatat(folderFd, path, &fileStat, AT_SYMLINK_NOFOLLOW) == 0 &&
            user == fileStat.st_uid);
}

int callRename(int folderFd, const char* from, const char* to, unsigned int flags) {
    RenameAt2Call call = s_renameCall.load(std::memory_order_acquire);
    if (call == nullptr)
        call = ::renameat2;
    return call(folderFd, from, folderFd, to, flags);
}

int callLink(int folderFd, const char* from, const char* to) {
    LinkAtCall call = s_linkCall.load(std::memory_order_acquire);
    if (call == nullptr)
        call = ::linkat;
    // Flags 0: a link is linked itself, not what it points to.
    return call(folderFd, from, folderFd, to, 0);
}

// renameat, not renameat2 with no flags: some file systems refuse every renameat2.
int callPlainRename(int folderFd, const char* from, const char* to) {
    RenameAtCall call = s_plainRenameCall.load(std::memory_order_acquire);
    if (call == nullptr)
        call = ::renameat;
    return call(folderFd, from, folderFd, to);
}

} // namespace

bool lacksNoReplace(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// EPERM is what FAT and exFAT through FUSE answer; EXDEV what some network mounts do.
bool lacksLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

void setRenameCall(RenameAt2Call call) noexcept {
    s_renameCall.store(call, std::memory_order_release);
}

RenameAt2Call renameCall() noexcept {
    return s_renameCall.load(std::memory_order_acquire);
}

void setLinkCall(LinkAtCall call) noexcept {
    s_linkCall.store(call, std::memory_order_release);
}

LinkAtCall linkCall() noexcept {
    return s_linkCall.load(std::memory_order_acquire);
}

void setPlainRenameCall(RenameAtCall call) noexcept {
    s_plainRenameCall.store(call, std::memory_order_release);
}

RenameAtCall plainRenameCall() noexcept {
    return s_plainRenameCall.load(std::memory_order_acquire);
}

namespace {

// The link and unlink of renameByLink, after its test of the sticky folder. linkLacking tells
// that the link itself was refused as by a file system without hard links.
RenameOutcome linkAndUnlink(int folderFd, const char* from, const char* to,
                            UnlinkFunction unlinkOld, bool& linkLacking) {
    linkLacking = false;
    if (unlinkOld == nullptr)
        unlinkOld = ::unlinkat;
    // link never replaces: an existing target gives EEXIST.
    if (callLink(folderFd, from, to) != 0) {
        const int error = errno;
        linkLacking = lacksLinks(error);
        return fromErrno(error, folderFd, from);
    }
    if (unlinkOld(folderFd, from, 0) != 0) {
        const int error = errno;
        unlinkat(folderFd, to, 0);
        return outcome(RenameResult::Failed, error);
    }
    return outcome(RenameResult::Ok, 0);
}

RenameOutcome refusedInStickyFolder(int folderFd, const char* from) {
    return outcome(exists(folderFd, from) ? RenameResult::Failed : RenameResult::SourceMissing,
                   EPERM);
}

} // namespace

RenameOutcome renameByLink(int folderFd, const char* from, const char* to,
                           UnlinkFunction unlinkOld) {
    if (!mayUnlinkFromStickyFolder(folderFd, from))
        return refusedInStickyFolder(folderFd, from);
    bool linkLacking = false;
    return linkAndUnlink(folderFd, from, to, unlinkOld, linkLacking);
}

RenameOutcome renameChecked(int folderFd, const char* from, const char* to) {
    struct stat source, target;
    if (fstatat(folderFd, from, &source, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        return outcome(error == ENOENT ? RenameResult::SourceMissing : RenameResult::Failed, error);
    }
    if (fstatat(folderFd, to, &target, AT_SYMLINK_NOFOLLOW) == 0)
        return outcome(RenameResult::TargetExists, EEXIST);
    if (errno != ENOENT)
        return outcome(RenameResult::Failed, errno);
    if (callPlainRename(folderFd, from, to) != 0)
        return fromErrno(errno, folderFd, from);
    // What a file system that only seems to rename, or a race with another program, would
    // leave: the old name still there, or another file at the new one.
    if (fstatat(folderFd, to, &target, AT_SYMLINK_NOFOLLOW) != 0)
        return outcome(RenameResult::Failed, errno);
    if (target.st_dev != source.st_dev || target.st_ino != source.st_ino || exists(folderFd, from))
        return outcome(RenameResult::Failed, 0);
    return outcome(RenameResult::Ok, 0);
}

RenameOutcome respell(int folderFd, const char* from, const char* to) {
    if (listsExactName(folderFd, to))
        return outcome(RenameResult::TargetExists, EEXIST);
    if (!listsExactName(folderFd, from))
        return outcome(RenameResult::SourceMissing, ENOENT);
    if (callPlainRename(folderFd, from, to) != 0)
        return fromErrno(errno, folderFd, from);
    // Where the kernel takes both spellings for the same file, the rename does nothing.
    if (!listsExactName(folderFd, to) || listsExactName(folderFd, from))
        return outcome(RenameResult::Failed, 0);
    return outcome(RenameResult::Ok, 0);
}

RenameWay Renamer::way(std::uint64_t device) const {
    const auto found = m_ways.find(device);
    return found == m_ways.end() ? RenameWay::Unknown : found->second;
}

RenameOutcome Renamer::rename(int folderFd, std::uint64_t device, const char* from,
                              const char* to) {
    if (m_lastWay == nullptr || device != m_lastDevice) {
        m_lastWay = &m_ways[device];
        m_lastDevice = device;
    }
    RenameWay& way = *m_lastWay;
    if (way == RenameWay::Unknown || way == RenameWay::NoReplace) {
        if (callRename(folderFd, from, to, RENAME_NOREPLACE) == 0) {
            way = RenameWay::NoReplace;
            return outcome(RenameResult::Ok, 0);
        }
        const int error = errno;
        if (!lacksNoReplace(error))
            return fromErrno(error, folderFd, from);
        way = RenameWay::Link;
    }
    if (way == RenameWay::Link) {
        if (!mayUnlinkFromStickyFolder(folderFd, from))
            return refusedInStickyFolder(folderFd, from);
        bool linkLacking = false;
        const RenameOutcome linked = linkAndUnlink(folderFd, from, to, nullptr, linkLacking);
        if (!linkLacking)
            return linked;
        way = RenameWay::Checked;
    }
    return renameChecked(folderFd, from, to);
}

RenameOutcome renameNoReplace(const std::string& from, const std::string& to) {
    const auto slash = to.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash));
    struct stat st;
    const std::uint64_t device =
        stat(folder.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_dev) : 0;
    Renamer renamer;
    return renamer.rename(AT_FDCWD, device, from.c_str(), to.c_str());
}

} // namespace morwick::platform
