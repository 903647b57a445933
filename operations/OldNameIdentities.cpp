#include "operations/OldNameIdentities.h"

#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace morwick::operations {

namespace {

// ext2/3/4, XFS, Btrfs, tmpfs: a listed name's inode is the one a lookup finds, and a
// non-folder's device is its folder's. (Overlays, FUSE and network file systems promise
// neither.)
constexpr std::array<long, 4> TrustedFileSystems = {0xEF53, 0x58465342, 0x9123683E, 0x01021994};

// A folder's size grows with its names: beyond this many bytes per name to read, the lookups
// cost less than the listing.
constexpr std::size_t FolderBytesPerName = 256;

void lookUp(const platform::FolderHandle& folder, journal::PlanEntry& planned) {
    planned.device = 0;
    planned.inode = 0;
    struct stat st;
    if (folder.isOpen() &&
        fstatat(folder.fd(), planned.oldName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        planned.device = st.st_dev;
        planned.inode = st.st_ino;
    }
}

// The inodes of the entries the listing names, typed as no folder; false where the folder
// could not be listed whole.
bool fromListing(int fd, journal::PlanEntry* first, journal::PlanEntry* last,
                 std::vector<bool>& found) {
    std::unordered_map<std::string_view, std::size_t> wanted;
    wanted.reserve(static_cast<std::size_t>(last - first));
    for (journal::PlanEntry* planned = first; planned != last; ++planned)
        wanted.emplace(planned->oldName, static_cast<std::size_t>(planned - first));
    const int listed = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return false;
    alignas(8) std::array<char, 32768> buffer;
    bool whole = false;
    for (;;) {
        const long got = syscall(SYS_getdents64, listed, buffer.data(), buffer.size());
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        for (long at = 0; at < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += item->d_reclen;
            if (item->d_type == DT_DIR || item->d_type == DT_UNKNOWN)
                continue;
            const auto match = wanted.find(std::string_view(item->d_name));
            if (match == wanted.end())
                continue;
            first[match->second].inode = item->d_ino;
            found[match->second] = true;
        }
    }
    close(listed);
    return whole;
}

} // namespace

bool listingTellsInodes(int fd, std::size_t count) {
    struct statfs fs;
    struct stat st;
    if (fstatfs(fd, &fs) != 0 || fstat(fd, &st) != 0)
        return false;
    bool trusted = false;
    for (const long type : TrustedFileSystems)
        trusted = trusted || static_cast<long>(fs.f_type) == type;
    return trusted && static_cast<std::size_t>(st.st_size) <= count * FolderBytesPerName;
}

void readOldNameIdentities(const platform::FolderHandle& folder, journal::PlanEntry* first,
                           journal::PlanEntry* last) {
    const auto count = static_cast<std::size_t>(last - first);
    std::vector<bool> found(count, false);
    if (count > 1 && folder.isOpen() && listingTellsInodes(folder.fd(), count) &&
        !fromListing(folder.fd(), first, last, found))
        found.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (found[i])
            first[i].device = folder.device();
        else
            lookUp(folder, first[i]);
    }
}

} // namespace morwick::operations
