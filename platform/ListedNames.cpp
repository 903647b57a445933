#include "platform/ListedNames.h"

#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>

namespace morwick::platform {

namespace {

constexpr long Ext4 = 0xEF53, Xfs = 0x58465342, Btrfs = 0x9123683E, Tmpfs = 0x01021994;

// A listed name's inode is the one a lookup finds, and a non-folder's device is its folder's.
// (Overlays, FUSE and network file systems promise neither.)
constexpr std::array<long, 4> InodeFileSystems = {Ext4, Xfs, Btrfs, Tmpfs};
// Further, names are looked up byte for byte but in folders marked to ignore letter case, which
// the listing tells (an XFS made with ascii-ci ignores it everywhere and tells nobody).
constexpr std::array<long, 3> NameFileSystems = {Ext4, Btrfs, Tmpfs};

// A folder's size grows with its names: beyond this many bytes per name to read, the lookups
// cost less than the listing.
constexpr std::size_t FolderBytesPerName = 256;

template <std::size_t N> bool isOneOf(long type, const std::array<long, N>& types) {
    for (const long t : types)
        if (t == type)
            return true;
    return false;
}

// Whether the listed folder looks names up ignoring letter case; a file system that keeps no
// flags has no such folders.
bool ignoresLetterCase(int listed) {
    unsigned int flags = 0;
    if (ioctl(listed, FS_IOC_GETFLAGS, &flags) != 0)
        return errno != ENOTTY;
    return (flags & FS_CASEFOLD_FL) != 0;
}

} // namespace

bool listingStandsIn(int fd, std::size_t count, ListingUse use) {
    struct statfs fs;
    struct stat st;
    // Looking up "." needs the search permission that every lookup of a name needs.
    const bool names = use == ListingUse::Names;
    if (fstatfs(fd, &fs) != 0 || (names ? fstatat(fd, ".", &st, 0) : fstat(fd, &st)) != 0)
        return false;
    const long type = static_cast<long>(fs.f_type);
    const bool allowed = names ? isOneOf(type, NameFileSystems) : isOneOf(type, InodeFileSystems);
    return allowed && static_cast<std::size_t>(st.st_size) <= count * FolderBytesPerName;
}

bool findListedNames(int fd, const std::vector<std::string_view>& wanted, ListingUse use,
                     const ListedNameFound& found) {
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> first;
    std::vector<std::size_t> nextSame(wanted.size(), None);
    first.reserve(wanted.size());
    for (std::size_t i = wanted.size(); i-- > 0;) {
        const auto [at, added] = first.try_emplace(wanted[i], i);
        if (!added) {
            nextSame[i] = at->second;
            at->second = i;
        }
    }
    // A descriptor of its own, so that the listing starts at the beginning.
    const int listed = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return false;
    if (use == ListingUse::Names && ignoresLetterCase(listed)) {
        close(listed);
        return false;
    }
    alignas(8) std::array<char, 32768> buffer;
    bool whole = false;
    for (;;) {
        const ssize_t got = getdents64(listed, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* item = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += item->d_reclen;
            const auto match = first.find(std::string_view(item->d_name));
            if (match == first.end())
                continue;
            for (std::size_t i = match->second; i != None; i = nextSame[i])
                found(i, item->d_type, item->d_ino);
        }
    }
    close(listed);
    return whole;
}

} // namespace morwick::platform
