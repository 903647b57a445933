#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::CallOnFifo;
using testing_support::Numbered;
using testing_support::RunBoundByModes;
using testing_support::TChildOutcome;
using testing_support::WriteFile;

namespace {

constexpr std::size_t Count = 128;

struct TLengthCase {
    std::size_t Length;
    TReadTailResult Result;
};

const TLengthCase LengthCases[] = {
    {0, TReadTailResult::TooShort},   {1, TReadTailResult::TooShort},
    {127, TReadTailResult::TooShort}, {128, TReadTailResult::TooShort},
    {129, TReadTailResult::Ok},       {130, TReadTailResult::Ok},
    {4096, TReadTailResult::Ok},      {100000, TReadTailResult::Ok},
};

} // namespace

TEST(ReadTail, ReadsTheLastBytesOfFilesLongerThanCount) {
    for (const auto& c : LengthCases) {
        SCOPED_TRACE(c.Length);
        TTempFolder root;
        const std::string content = Numbered(c.Length);
        WriteFile(root / "f", content);
        std::array<unsigned char, Count> buffer{};
        std::uint64_t size = 0;
        EXPECT_EQ(ReadTail(root / "f", buffer.data(), Count, size), c.Result);
        EXPECT_EQ(size, c.Length);
        if (c.Result == TReadTailResult::Ok) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content.substr(c.Length - Count));
        }
    }
}

TEST(ReadTail, ReadsThroughALinkToAFile) {
    TTempFolder root;
    const std::string content = Numbered(300);
    WriteFile(root / "f", content);
    ASSERT_EQ(symlink("f", (root / "l").c_str()), 0);
    std::array<unsigned char, Count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(ReadTail(root / "l", buffer.data(), Count, size), TReadTailResult::Ok);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content.substr(300 - Count));
}

TEST(ReadTail, MissingFileFails) {
    TTempFolder root;
    WriteFile(root / "file", Numbered(200));
    std::array<unsigned char, Count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(ReadTail(root / "missing", buffer.data(), Count, size), TReadTailResult::Failed);
    EXPECT_EQ(ReadTail(root / "file/", buffer.data(), Count, size), TReadTailResult::Failed);
}

TEST(ReadTail, UnreadableFileFails) {
    TTempFolder root;
    WriteFile(root / "f", Numbered(200));
    ASSERT_EQ(chmod((root / "f").c_str(), 0), 0);
    const TChildOutcome outcome = RunBoundByModes(
        [&] {
            std::array<unsigned char, Count> buffer{};
            std::uint64_t size = 0;
            return std::to_string(
                static_cast<int>(ReadTail(root / "f", buffer.data(), Count, size)));
        },
        root.Path());
    if (outcome.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << outcome.Text;
    ASSERT_EQ(outcome.Kind, TChildOutcome::Done) << outcome.Text;
    EXPECT_EQ(outcome.Text, std::to_string(static_cast<int>(TReadTailResult::Failed)));
}

TEST(ReadTail, FolderAndDeviceAreNotRegular) {
    TTempFolder root;
    std::array<unsigned char, Count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(ReadTail(root.Path(), buffer.data(), Count, size), TReadTailResult::NotRegular);
    EXPECT_EQ(ReadTail("/dev/zero", buffer.data(), Count, size), TReadTailResult::NotRegular);
}

TEST(ReadTail, FifoWithoutWriterIsNotRegularAndNeverBlocks) {
    TTempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const auto result = CallOnFifo(fifo, [&] {
        std::array<unsigned char, Count> buffer{};
        std::uint64_t size = 0;
        return ReadTail(fifo, buffer.data(), Count, size);
    });
    EXPECT_EQ(result, TReadTailResult::NotRegular);
}

TEST(ReadTail, FifoWithDataIsNotConsumed) {
    TTempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Hold both ends so the data stays in the pipe.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string data = Numbered(200);
    ASSERT_EQ(write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));

    const auto result = CallOnFifo(fifo, [&] {
        std::array<unsigned char, Count> buffer{};
        std::uint64_t size = 0;
        return ReadTail(fifo, buffer.data(), Count, size);
    });
    EXPECT_EQ(result, TReadTailResult::NotRegular);
    std::string back(data.size() + 1, 0);
    EXPECT_EQ(read(reader, back.data(), back.size()), static_cast<ssize_t>(data.size()));
    close(writer);
    close(reader);
}

TEST(ReadTail, TailOfAFileAboveFourGiB) {
    TTempFolder root;
    const std::string path = root / "big";
    const off_t tailOffset = off_t{1} << 32;
    const std::string tail = Numbered(Count);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const ssize_t written = pwrite(fd, tail.data(), tail.size(), tailOffset);
    close(fd);
    if (written != static_cast<ssize_t>(tail.size()))
        GTEST_SKIP() << "the file system refuses a sparse file of 4 GiB";

    std::array<unsigned char, Count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(ReadTail(path, buffer.data(), Count, size), TReadTailResult::Ok);
    EXPECT_EQ(size, static_cast<std::uint64_t>(tailOffset) + Count);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), tail);
}
