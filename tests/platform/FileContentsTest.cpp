#include "platform/FileContents.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

class FileContentsTest : public ::testing::Test {
protected:
    TTempFolder folder;
    std::string path = folder / "notes.txt";

    int NamesInFolder() {
        int names = 0;
        ListFolder(folder.Path(), [&](const TFolderItem&) { return ++names, true; });
        return names;
    }
};

TEST_F(FileContentsTest, ReadsWholeFilesOfAnySize) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{200001}}) {
        std::string contents(size, 'x');
        for (std::size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>(i * 7);
        WriteFile(path, contents);
        std::string read = "stale";
        ASSERT_EQ(ReadFileContents(path, read), TReadFileResult::Ok);
        EXPECT_EQ(read, contents) << size;
    }
}

TEST_F(FileContentsTest, ReplacingOurOwnFileLeavesOnlyTheNewOne) {
    WriteFile(path, "a long old text that is longer than the new one");
    ASSERT_TRUE(ReplaceOwnFile(path, "new"));
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(NamesInFolder(), 1);
    // A new file of ours is private to the user.
    const std::string fresh = folder / "fresh.ini";
    ASSERT_TRUE(ReplaceOwnFile(fresh, "x"));
    struct stat st;
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileContentsTest, AUserFileIsCreatedOrReplacedWhole) {
    ASSERT_EQ(WriteUserFile(path, "first"), TWriteFileResult::Ok);
    EXPECT_EQ(ReadFile(path), "first");

    WriteFile(path, "an older and longer text");
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    const std::string symlinkPath = folder / "link to notes";
    ASSERT_EQ(::symlink(path.c_str(), symlinkPath.c_str()), 0);

    ASSERT_EQ(WriteUserFile(symlinkPath, "short"), TWriteFileResult::Ok);
    EXPECT_EQ(ReadFile(path), "short");
    struct stat after;
    ASSERT_EQ(lstat(symlinkPath.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode)) << "the link is kept, its file replaced";
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0604u);
    EXPECT_EQ(NamesInFolder(), 2) << "no temporary file left behind";
}

TEST_F(FileContentsTest, TheOldFileIsNeverRewrittenInPlace) {
    WriteFile(path, "the user's text");
    // Whoever still holds the old file sees it whole: it was neither truncated nor rewritten.
    const int old = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    ASSERT_EQ(WriteUserFile(path, "new"), TWriteFileResult::Ok);
    char buffer[64] = {};
    const ssize_t got = ::pread(old, buffer, sizeof buffer, 0);
    ::close(old);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "the user's text");
    EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(FileContentsTest, AUserFileThatIsNoRegularFileIsLeftAlone) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const auto fifo = testing_support::CallOnFifo(path, [&] { return WriteUserFile(path, "x"); });
    EXPECT_EQ(fifo, TWriteFileResult::NotRegular);

    const std::string dir = folder / "dir";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    EXPECT_EQ(WriteUserFile(dir, "x"), TWriteFileResult::NotRegular);
    std::string read;
    EXPECT_EQ(ReadFileContents(dir, read), TReadFileResult::NotRegular);
}

TEST_F(FileContentsTest, AMissingFileReadsAsMissing) {
    std::string read = "stale";
    EXPECT_EQ(ReadFileContents(path, read), TReadFileResult::Missing);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(WriteUserFile(folder / "no/such/folder.txt", "x"), TWriteFileResult::Failed);
}

} // namespace
