#include "platform/FileContents.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

class FileContentsTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    std::string m_path = m_folder / "notes.txt";

    int namesInFolder() {
        int names = 0;
        listFolder(m_folder.path(), [&](const FolderItem&) { return ++names, true; });
        return names;
    }
};

TEST_F(FileContentsTest, ReadsWholeFilesOfAnySize) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{200001}}) {
        std::string contents(size, 'x');
        for (std::size_t i = 0; i < size; ++i)
            contents[i] = static_cast<char>(i * 7);
        writeFile(m_path, contents);
        std::string read = "stale";
        ASSERT_EQ(readFileContents(m_path, read), ReadFileResult::Ok);
        EXPECT_EQ(read, contents) << size;
    }
}

TEST_F(FileContentsTest, ReplacingOurOwnFileLeavesOnlyTheNewOne) {
    writeFile(m_path, "a long old text that is longer than the new one");
    ASSERT_TRUE(replaceOwnFile(m_path, "new"));
    EXPECT_EQ(readFile(m_path), "new");
    EXPECT_EQ(namesInFolder(), 1);
    // A new file of ours is private to the user.
    const std::string fresh = m_folder / "fresh.ini";
    ASSERT_TRUE(replaceOwnFile(fresh, "x"));
    struct stat st;
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileContentsTest, AUserFileIsCreatedOrReplacedWhole) {
    ASSERT_EQ(writeUserFile(m_path, "first"), WriteFileResult::Ok);
    EXPECT_EQ(readFile(m_path), "first");

    writeFile(m_path, "an older and longer text");
    ASSERT_EQ(chmod(m_path.c_str(), 0604), 0);
    const std::string symlinkPath = m_folder / "link to notes";
    ASSERT_EQ(::symlink(m_path.c_str(), symlinkPath.c_str()), 0);

    ASSERT_EQ(writeUserFile(symlinkPath, "short"), WriteFileResult::Ok);
    EXPECT_EQ(readFile(m_path), "short");
    struct stat after;
    ASSERT_EQ(lstat(symlinkPath.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode)) << "the link is kept, its file replaced";
    ASSERT_EQ(stat(m_path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0604u);
    EXPECT_EQ(namesInFolder(), 2) << "no temporary file left behind";
}

TEST_F(FileContentsTest, TheOldFileIsNeverRewrittenInPlace) {
    writeFile(m_path, "the user's text");
    // Whoever still holds the old file sees it whole: it was neither truncated nor rewritten.
    const int old = ::open(m_path.c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    ASSERT_EQ(writeUserFile(m_path, "new"), WriteFileResult::Ok);
    char buffer[64] = {};
    const ssize_t got = ::pread(old, buffer, sizeof buffer, 0);
    ::close(old);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "the user's text");
    EXPECT_EQ(readFile(m_path), "new");
}

TEST_F(FileContentsTest, AUserFileThatIsNoRegularFileIsLeftAlone) {
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    const auto fifo =
        testing_support::callOnFifo(m_path, [&] { return writeUserFile(m_path, "x"); });
    EXPECT_EQ(fifo, WriteFileResult::NotRegular);

    const std::string dir = m_folder / "dir";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    EXPECT_EQ(writeUserFile(dir, "x"), WriteFileResult::NotRegular);
    std::string read;
    EXPECT_EQ(readFileContents(dir, read), ReadFileResult::NotRegular);
}

TEST_F(FileContentsTest, AMissingFileReadsAsMissing) {
    std::string read = "stale";
    EXPECT_EQ(readFileContents(m_path, read), ReadFileResult::Missing);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(writeUserFile(m_folder / "no/such/folder.txt", "x"), WriteFileResult::Failed);
}

} // namespace
