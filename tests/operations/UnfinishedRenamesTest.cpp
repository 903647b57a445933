// The lookup of the renames batches cut short planned: exact folder, old and new name only.

#include "operations/UnfinishedRenames.h"

#include <gtest/gtest.h>

namespace morwick::operations {
namespace {

struct Lookup {
    const char* title;
    const char* folder;
    const char* oldName;
    const char* newName;
    std::uint64_t inode; // 0: not found
};

const Lookup Lookups[] = {
    {"Exact", "/d/", "a", "b", 7},
    {"OtherFolder", "/e/", "a", "b", 0},
    {"FolderWithoutSeparator", "/d", "a", "b", 0},
    {"Reversed", "/d/", "b", "a", 0},
    {"OtherNew", "/d/", "a", "c", 0},
    // The parts are kept apart: "/d/a" + "b" is not "/d/" + "ab".
    {"PartsShifted", "/d/a", "", "b", 0},
    {"SecondEntry", "/d/", "c", "d", 9},
    // Planned twice: the one added first stays.
    {"PlannedTwice", "/d/", "x", "y", 11},
    {"NoIdentity", "/d/", "z", "w", 0},
};

class UnfinishedRenamesLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(UnfinishedRenamesLookup, FindsOnlyTheRenamePlanned) {
    UnfinishedRenames renames;
    EXPECT_TRUE(renames.empty());
    renames.add({"/d/", "a", "b", 1, 7});
    renames.add({"/d/", "c", "d", 1, 9});
    renames.add({"/d/", "x", "y", 1, 11});
    renames.add({"/d/", "x", "y", 1, 12});
    renames.add({"/d/", "z", "w", 0, 0});
    EXPECT_FALSE(renames.empty());
    const Lookup& c = GetParam();
    const std::optional<FileIdentity> found = renames.find(c.folder, c.oldName, c.newName);
    if (c.inode == 0) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->device, 1u);
    EXPECT_EQ(found->inode, c.inode);
}

INSTANTIATE_TEST_SUITE_P(apply, UnfinishedRenamesLookup, ::testing::ValuesIn(Lookups),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace morwick::operations
