#include "operations/OldNameIdentities.h"

#include "platform/ListedNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace morwick::operations {

namespace {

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
    std::vector<std::string_view> wanted;
    wanted.reserve(static_cast<std::size_t>(last - first));
    for (journal::PlanEntry* planned = first; planned != last; ++planned)
        wanted.emplace_back(planned->oldName);
    return platform::findListedNames(fd, wanted, platform::ListingUse::Inodes,
                                     [&](std::size_t i, unsigned char type, std::uint64_t inode) {
                                         if (type == DT_DIR || type == DT_UNKNOWN)
                                             return;
                                         first[i].inode = inode;
                                         found[i] = true;
                                     });
}

} // namespace

void readOldNameIdentities(const platform::FolderHandle& folder, journal::PlanEntry* first,
                           journal::PlanEntry* last) {
    const auto count = static_cast<std::size_t>(last - first);
    std::vector<bool> found(count, false);
    if (count > 1 && folder.isOpen() &&
        platform::listingStandsIn(folder.fd(), count, platform::ListingUse::Inodes) &&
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
