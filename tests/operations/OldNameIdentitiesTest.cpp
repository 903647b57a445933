#include "operations/OldNameIdentities.h"

#include "platform/ListedNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;

namespace {

struct Named {
    std::string name;
    bool there = true;
};

} // namespace

// A run that holds most of its folder, read from one listing where the file system allows it:
// files, a link (its own inode, not its target's), a folder, a name with no file and a name
// given twice each get what a lookup without following links gives.
TEST(OldNameIdentities, AListedFolderGivesWhatLookupsGive) {
    TempFolder temp;
    const std::string folder = temp.makeFolder("many");
    std::vector<Named> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "file \xc3\xa9\n" + std::to_string(i);
        temp.write("many/" + name);
        names.push_back({name});
    }
    temp.write("target");
    ASSERT_EQ(symlink((temp / "target").c_str(), (folder + "link").c_str()), 0);
    temp.makeFolder("many/sub");
    names.push_back({"link"});
    names.push_back({"sub"});
    names.push_back({"missing", false});
    names.push_back({names[7].name});
    std::vector<journal::PlanEntry> entries;
    for (const Named& named : names)
        entries.push_back({folder, named.name, named.name + ".new", 99, 99});
    platform::FolderHandle handle;
    ASSERT_TRUE(handle.open(folder));
    if (!platform::listingStandsIn(handle.fd(), entries.size(), platform::ListingUse::Inodes))
        std::cout << "the temporary folder's file system is read by lookups only\n";
    operations::readOldNameIdentities(handle, entries.data(), entries.data() + entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        struct stat st {};
        const bool there = lstat((folder + names[i].name).c_str(), &st) == 0;
        ASSERT_EQ(there, names[i].there) << names[i].name;
        EXPECT_EQ(entries[i].device, there ? static_cast<std::uint64_t>(st.st_dev) : 0u) << i;
        EXPECT_EQ(entries[i].inode, there ? static_cast<std::uint64_t>(st.st_ino) : 0u) << i;
    }
}

// A few names of a large folder are looked up: a listing would read far more than they need.
TEST(OldNameIdentities, AFewNamesOfALargeFolderAreNoCaseForTheListing) {
    TempFolder temp;
    const std::string folder = temp.makeFolder("large");
    for (int i = 0; i < 2000; ++i)
        temp.write("large/a rather long name for a file, number " + std::to_string(i));
    platform::FolderHandle handle;
    ASSERT_TRUE(handle.open(folder));
    EXPECT_FALSE(platform::listingStandsIn(handle.fd(), 3, platform::ListingUse::Inodes));
    // A folder that cannot be read gives nothing, listed or not.
    platform::FolderHandle closed;
    std::vector<journal::PlanEntry> entries(3, {folder, "x", "y", 5, 5});
    operations::readOldNameIdentities(closed, entries.data(), entries.data() + entries.size());
    for (const journal::PlanEntry& entry : entries) {
        EXPECT_EQ(entry.device, 0u);
        EXPECT_EQ(entry.inode, 0u);
    }
}
