#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::WriteFile;

namespace {

// A folder holding one of each kind of thing a path may name.
class FileQueries : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(root / "file", "hello");
        ASSERT_EQ(mkdir((root / "folder").c_str(), 0755), 0);
        ASSERT_EQ(symlink("file", (root / "linkToFile").c_str()), 0);
        ASSERT_EQ(symlink("folder", (root / "linkToFolder").c_str()), 0);
        ASSERT_EQ(symlink("missing", (root / "dangling").c_str()), 0);
        ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
    }
    TTempFolder root;
};

struct TExistsCase {
    const char* Name;
    bool File;
    bool Folder;
};

const TExistsCase ExistsCases[] = {
    {"file", true, false},       {"folder", false, true},       {"folder/", false, true},
    {"linkToFile", true, false}, {"linkToFolder", false, true}, {"dangling", false, false},
    {"missing", false, false},   {"fifo", true, false},         {"file/", false, false},
};

} // namespace

TEST_F(FileQueries, ExistsFollowsLinksAndCountsAllButFoldersAsFiles) {
    for (const auto& c : ExistsCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FileExists(root / c.Name), c.File);
        EXPECT_EQ(FolderExists(root / c.Name), c.Folder);
    }
}

TEST_F(FileQueries, FileSizeOfFileAndLinkAndMissing) {
    std::uint64_t size = 0;
    EXPECT_TRUE(FileSize(root / "file", size));
    EXPECT_EQ(size, 5u);
    size = 0;
    EXPECT_TRUE(FileSize(root / "linkToFile", size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(FileSize(root / "missing", size));
    EXPECT_FALSE(FileSize(root / "dangling", size));
}

TEST_F(FileQueries, DeleteFileRemovesFilesAndLinksButNeverFolders) {
    EXPECT_FALSE(DeleteFile(root / "folder"));
    EXPECT_FALSE(DeleteFile(root / "folder/"));
    EXPECT_TRUE(FolderExists(root / "folder"));

    // The link goes, the folder it points to stays.
    EXPECT_TRUE(DeleteFile(root / "linkToFolder"));
    EXPECT_FALSE(FolderExists(root / "linkToFolder"));
    EXPECT_TRUE(FolderExists(root / "folder"));

    EXPECT_TRUE(DeleteFile(root / "linkToFile"));
    EXPECT_TRUE(FileExists(root / "file"));
    EXPECT_TRUE(DeleteFile(root / "dangling"));
    EXPECT_TRUE(DeleteFile(root / "file"));
    EXPECT_FALSE(FileExists(root / "file"));
    EXPECT_FALSE(DeleteFile(root / "file"));
    EXPECT_FALSE(DeleteFile(root / "missing"));
}

TEST_F(FileQueries, DeleteFileRefusesAnEmptyFolderToo) {
    ASSERT_EQ(mkdir((root / "empty").c_str(), 0755), 0);
    EXPECT_FALSE(DeleteFile(root / "empty"));
    EXPECT_TRUE(FolderExists(root / "empty"));
}
