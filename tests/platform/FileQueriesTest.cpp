#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::writeFile;

namespace {

// A folder holding one of each kind of thing a path may name.
class FileQueries : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(m_root / "file", "hello");
        ASSERT_EQ(mkdir((m_root / "folder").c_str(), 0755), 0);
        ASSERT_EQ(symlink("file", (m_root / "linkToFile").c_str()), 0);
        ASSERT_EQ(symlink("folder", (m_root / "linkToFolder").c_str()), 0);
        ASSERT_EQ(symlink("missing", (m_root / "dangling").c_str()), 0);
        ASSERT_EQ(mkfifo((m_root / "fifo").c_str(), 0644), 0);
    }
    TempFolder m_root;
};

struct ExistsCase {
    const char* name;
    bool file;
    bool folder;
    bool fileName; // fileNameExists: the name itself, as a listing gives it
};

const ExistsCase ExistsCases[] = {
    {"file", true, false, true},           {"folder", false, true, false},
    {"folder/", false, true, false},       {"linkToFile", true, false, true},
    {"linkToFolder", false, true, true},   {"dangling", false, false, true},
    {"missing", false, false, false},      {"fifo", true, false, true},
    {"file/", false, false, false},        {"dangling/", false, false, false},
    {"missing/file", false, false, false}, {"file/file", false, false, false},
};

} // namespace

TEST_F(FileQueries, ExistsFollowsLinksAndCountsAllButFoldersAsFiles) {
    for (const auto& c : ExistsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileExists(m_root / c.name), c.file);
        EXPECT_EQ(folderExists(m_root / c.name), c.folder);
    }
}

TEST_F(FileQueries, FileNameExistsForWhatTheNameItselfIsAndNeverForARealFolder) {
    for (const auto& c : ExistsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileNameExists(m_root / c.name), c.fileName);
    }
}

// The one rule for an entry's size: a regular file's own, through links; else the name's own.
TEST_F(FileQueries, EntrySizeIsTheTargetsForARegularFileAndTheLinksOwnOtherwise) {
    ASSERT_EQ(symlink("fifo", (m_root / "linkToFifo").c_str()), 0);
    ASSERT_EQ(symlink("linkToFile", (m_root / "linkToLink").c_str()), 0);
    struct stat folder;
    ASSERT_EQ(lstat((m_root / "folder").c_str(), &folder), 0);
    const struct {
        const char* name;
        bool found;
        std::uint64_t size;
    } cases[] = {
        {"file", true, 5},
        {"linkToFile", true, 5},
        {"linkToLink", true, 5},
        {"dangling", true, std::string("missing").size()},
        {"linkToFolder", true, std::string("folder").size()},
        {"linkToFifo", true, std::string("fifo").size()},
        {"fifo", true, 0},
        {"folder", true, static_cast<std::uint64_t>(folder.st_size)},
        {"missing", false, 0},
        {"file/", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t size = 12345;
        EXPECT_EQ(entrySize(m_root / c.name, size), c.found);
        EXPECT_EQ(size, c.found ? c.size : 12345u);
    }
}

TEST_F(FileQueries, FileSizeOfFileAndLinkAndMissing) {
    std::uint64_t size = 0;
    EXPECT_TRUE(fileSize(m_root / "file", size));
    EXPECT_EQ(size, 5u);
    size = 0;
    EXPECT_TRUE(fileSize(m_root / "linkToFile", size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(fileSize(m_root / "missing", size));
    EXPECT_FALSE(fileSize(m_root / "dangling", size));
}

TEST_F(FileQueries, DeleteFileRemovesFilesAndLinksButNeverFolders) {
    EXPECT_FALSE(deleteFile(m_root / "folder"));
    EXPECT_FALSE(deleteFile(m_root / "folder/"));
    EXPECT_TRUE(folderExists(m_root / "folder"));

    // The link goes, the folder it points to stays.
    EXPECT_TRUE(deleteFile(m_root / "linkToFolder"));
    EXPECT_FALSE(folderExists(m_root / "linkToFolder"));
    EXPECT_TRUE(folderExists(m_root / "folder"));

    EXPECT_TRUE(deleteFile(m_root / "linkToFile"));
    EXPECT_TRUE(fileExists(m_root / "file"));
    EXPECT_TRUE(deleteFile(m_root / "dangling"));
    EXPECT_TRUE(deleteFile(m_root / "file"));
    EXPECT_FALSE(fileExists(m_root / "file"));
    EXPECT_FALSE(deleteFile(m_root / "file"));
    EXPECT_FALSE(deleteFile(m_root / "missing"));
}

TEST_F(FileQueries, DeleteFileRefusesAnEmptyFolderToo) {
    ASSERT_EQ(mkdir((m_root / "empty").c_str(), 0755), 0);
    EXPECT_FALSE(deleteFile(m_root / "empty"));
    EXPECT_TRUE(folderExists(m_root / "empty"));
}
