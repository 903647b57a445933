// Paths longer than PATH_MAX: a tree made one name at a time (support/DeepTree.h), reached
// through openFolder, PathAt and the queries, reads and listings built on them.

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "platform/OpenFolder.h"
#include "support/ConfinedChild.h"
#include "support/DeepTree.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace morwick;
using namespace morwick::platform;

using testing_support::ChildOutcome;
using testing_support::deepChain;
using testing_support::deepExists;
using testing_support::numbered;
using testing_support::openDeepFolder;
using testing_support::PathMax;
using testing_support::runBoundByModes;
using testing_support::writeDeepFile;

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

// Of an open descriptor, which it closes; a zero identity when there is none.
Identity identityOf(int fd) {
    Identity identity;
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0)
        identity = {st.st_dev, st.st_ino};
    if (fd >= 0)
        close(fd);
    return identity;
}

struct DeepFixture : ::testing::Test {
    TempFolder temp;
};

struct OpenCase {
    const char* what;
    std::size_t bytes; // the chain is longer than this
    bool doubledSeparators;
    bool separatorAtEnd;
};

const OpenCase OpenCases[] = {
    {"short", 300, false, true},
    {"just past PATH_MAX", PATH_MAX, false, true},
    {"three times PATH_MAX", 3 * PathMax, false, false},
    {"doubled separators", 2 * PathMax, true, true},
};

TEST_F(DeepFixture, OpenFolderReachesAFolderAtAnyDepth) {
    for (const OpenCase& c : OpenCases) {
        SCOPED_TRACE(c.what);
        const std::string chain = deepChain(c.bytes);
        const Identity made = identityOf(openDeepFolder(temp.path(), chain, true));
        ASSERT_NE(made, Identity{});
        std::string path = temp.path() + chain;
        if (c.doubledSeparators)
            for (std::size_t at = path.find('/', 1); at != std::string::npos;
                 at = path.find('/', at + 2))
                path.insert(at, "/");
        if (!c.separatorAtEnd)
            path.pop_back();
        EXPECT_EQ(identityOf(openFolder(path)), made);
        EXPECT_EQ(identityOf(openFolder(path, O_PATH)), made);
    }
}

TEST_F(DeepFixture, OpenFolderTellsWhyItFailed) {
    const std::string chain = deepChain(PATH_MAX);
    writeDeepFile(temp.path(), chain + "file", "x");
    const int bottom = openDeepFolder(temp.path(), chain, false);
    ASSERT_GE(bottom, 0);
    ASSERT_EQ(symlinkat("..", bottom, "up"), 0);
    close(bottom);
    EXPECT_EQ(openFolder(temp.path() + chain + "missing/more"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(openFolder(temp.path() + chain + "file"), -1);
    EXPECT_EQ(errno, ENOTDIR);
    // A link at the end is followed unless O_NOFOLLOW is given.
    const std::string link = temp.path() + chain + "up";
    EXPECT_GE(identityOf(openFolder(link)).inode, 1u);
    EXPECT_EQ(openFolder(link, O_RDONLY | O_NOFOLLOW), -1);
}

TEST_F(DeepFixture, QueriesAndReadsTakeAFileDeeperThanPathMax) {
    const std::string chain = deepChain(2 * PathMax);
    const std::string content = numbered(300);
    writeDeepFile(temp.path(), chain + "song.mp3", content);
    const std::string file = temp.path() + chain + "song.mp3";
    const std::string folder = temp.path() + chain;
    ASSERT_GT(file.size(), 2 * PathMax);

    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(folderExists(file));
    EXPECT_TRUE(folderExists(folder));
    EXPECT_FALSE(fileExists(folder));
    const PathState state = pathState(file);
    EXPECT_TRUE(state.exists);
    EXPECT_FALSE(state.isFolder);
    std::uint64_t size = 0;
    ASSERT_TRUE(fileSize(file, size));
    EXPECT_EQ(size, content.size());

    std::array<unsigned char, 128> tail{};
    size = 0;
    ASSERT_EQ(readTail(file, tail.data(), tail.size(), size), ReadTailResult::Ok);
    EXPECT_EQ(size, content.size());
    EXPECT_EQ(std::string(tail.begin(), tail.end()), content.substr(content.size() - 128));

    const PathState missing = pathState(folder + "missing");
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.error, ENOENT);

    EXPECT_FALSE(deleteFile(folder)); // a folder is never removed
    EXPECT_TRUE(deleteFile(file));
    EXPECT_FALSE(deepExists(temp.path(), chain + "song.mp3"));
    EXPECT_TRUE(deepExists(temp.path(), chain));
}

TEST_F(DeepFixture, ListingsReachADeepFolder) {
    const std::string chain = deepChain(PATH_MAX + 500);
    writeDeepFile(temp.path(), chain + "a", "a");
    writeDeepFile(temp.path(), chain + "sub/b", "b");
    const std::string folder = temp.path() + chain;

    std::vector<std::string> names;
    EXPECT_TRUE(listFolder(folder, [&](const FolderItem& item) {
        names.push_back(item.name + (item.isFolder ? "/" : ""));
        return true;
    }));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "sub/"}));

    ListedFolder listing;
    ASSERT_TRUE(listing.read(folder));
    EXPECT_EQ(listing.error(), 0);
    ASSERT_EQ(listing.count(), 2u);
    const std::size_t sub = listing.isFolder(0) ? 0 : 1;
    ListedFolder below;
    ASSERT_TRUE(below.readSubfolder(listing, sub, folder + "sub/"));
    listing.close();
    ASSERT_EQ(below.count(), 1u);
    std::array<unsigned char, 128> tail{};
    std::uint64_t size = 0;
    ReadTailResult result;
    EXPECT_TRUE(below.readFile(0, tail.data(), tail.size(), size, result));
    EXPECT_EQ(size, 1u);
    // Up again through "..": the parent's files are read by name again.
    ASSERT_TRUE(listing.reopenThrough(below));
    EXPECT_TRUE(listing.readFile(1 - sub, tail.data(), tail.size(), size, result));
    EXPECT_EQ(result, ReadTailResult::TooShort);
    // And by its path.
    ASSERT_TRUE(listing.reopen());
    EXPECT_TRUE(listing.readFile(1 - sub, tail.data(), tail.size(), size, result));
}

TEST_F(DeepFixture, ReopenThroughAMovedChildFindsTheParentByItsPath) {
    temp.write("P/p", "p");
    temp.write("P/C/c", "c");
    temp.makeFolder("X");
    ListedFolder parent;
    ASSERT_TRUE(parent.read(temp / "P/"));
    const std::size_t child = parent.isFolder(0) ? 0 : 1;
    const std::size_t file = 1 - child;
    ListedFolder below;
    ASSERT_TRUE(below.readSubfolder(parent, child, temp / "P/C/"));
    parent.close();
    // The child's ".." is X now, which holds no "p".
    ASSERT_EQ(rename((temp / "P/C").c_str(), (temp / "X/C").c_str()), 0);
    ASSERT_TRUE(parent.reopenThrough(below));
    std::array<unsigned char, 128> tail{};
    std::uint64_t size = 0;
    ReadTailResult result;
    EXPECT_TRUE(parent.readFile(file, tail.data(), tail.size(), size, result));
    EXPECT_EQ(size, 1u);
}

TEST_F(DeepFixture, AFolderPutInPlaceOfALinkIsNotEnteredAsASubfolder) {
    temp.write("P/C/c", "c");
    temp.write("elsewhere/e", "e");
    ListedFolder parent;
    ASSERT_TRUE(parent.read(temp / "P/"));
    ASSERT_EQ(parent.count(), 1u);
    ASSERT_TRUE(parent.isFolder(0));
    ASSERT_EQ(rename((temp / "P/C").c_str(), (temp / "gone").c_str()), 0);
    ASSERT_EQ(symlink((temp / "elsewhere").c_str(), (temp / "P/C").c_str()), 0);
    ListedFolder below;
    EXPECT_FALSE(below.readSubfolder(parent, 0, temp / "P/C/"));
    EXPECT_NE(below.error(), 0);
}

TEST_F(DeepFixture, AFolderThatMayNotBeReadOrSearchedTellsItsErrno) {
    temp.write("shut/f", "f");
    temp.write("listable/f", "f");
    ASSERT_EQ(chmod((temp / "shut").c_str(), 0), 0);
    ASSERT_EQ(chmod((temp / "listable").c_str(), 0444), 0); // read, but not search
    const ChildOutcome outcome = runBoundByModes(
        [&] {
            ListedFolder shut;
            const bool read = shut.read(temp / "shut/");
            const PathState inside = pathState(temp / "listable/f");
            const PathState missing = pathState(temp / "missing");
            return std::to_string(read) + " " + std::to_string(shut.error()) + " " +
                   std::to_string(inside.exists) + " " + std::to_string(inside.error) + " " +
                   std::to_string(missing.error);
        },
        temp.path());
    if (outcome.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.kind, ChildOutcome::Done) << outcome.text;
    EXPECT_EQ(outcome.text, "0 " + std::to_string(EACCES) + " 0 " + std::to_string(EACCES) + " " +
                                std::to_string(ENOENT));
}

} // namespace

namespace {

// The tests above leave such trees behind: the temporary folder must take them along.
TEST(TempFolderCleanUp, RemovesATreeDeeperThanPathMaxWithAShutFolderInIt) {
    std::string root;
    {
        TempFolder temp;
        root = temp.path();
        const std::string chain = deepChain(2 * PathMax);
        writeDeepFile(temp.path(), chain + "shut/f", "f");
        const int bottom = openDeepFolder(temp.path(), chain, false);
        ASSERT_GE(bottom, 0);
        ASSERT_EQ(fchmodat(bottom, "shut", 0, 0), 0);
        close(bottom);
    }
    struct stat st;
    EXPECT_NE(lstat(root.c_str(), &st), 0);
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
