#pragma once

// Names of an open folder found by one listing of it instead of a lookup each: where the names
// wanted are much of the folder, one listing costs less than the lookups (and a name that is
// not there is the dearest lookup of all). Only on local file systems whose listings can stand
// in for lookups; a name the listing does not type is left to a lookup.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace morwick::platform {

// What a listing is to stand in for.
enum class ListingUse {
    // The listed inode is the one a lookup finds, and a non-folder's device is its folder's.
    Inodes,
    // Further, the folder holds a name only where it lists it byte for byte (it ignores no
    // letter case), and it may be searched, as the lookups would.
    Names,
};

// Whether one listing of the open folder fd may stand in for the lookups of count names in it:
// its file system allows use, and the folder is small enough for count.
bool listingStandsIn(int fd, std::size_t count, ListingUse use);

// Called with the place in wanted of a name the listing holds, its type there (DT_*) and inode.
using ListedNameFound =
    std::function<void(std::size_t wanted, unsigned char type, std::uint64_t inode)>;

// Lists the open folder fd whole and calls found for each of wanted that it holds, spelled byte
// for byte (for each place of a name wanted more than once). False where the folder could not be
// listed whole, or, for Names, where it ignores letter case; found may have been called then.
bool findListedNames(int fd, const std::vector<std::string_view>& wanted, ListingUse use,
                     const ListedNameFound& found);

} // namespace morwick::platform
