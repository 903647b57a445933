#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"
#include "support/OpenWatch.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::callOnFifo;
using testing_support::ChildOutcome;
using testing_support::makeNullDevice;
using testing_support::numbered;
using testing_support::OpenWatch;
using testing_support::runBoundByModes;
using testing_support::writeFile;

namespace {

constexpr std::size_t count = 128;

struct LengthCase {
    std::size_t length;
    ReadTailResult result;
};

const LengthCase LengthCases[] = {
    {0, ReadTailResult::TooShort},   {1, ReadTailResult::TooShort}, {127, ReadTailResult::TooShort},
    {128, ReadTailResult::TooShort}, {129, ReadTailResult::Ok},     {130, ReadTailResult::Ok},
    {4096, ReadTailResult::Ok},      {100000, ReadTailResult::Ok},
};

} // namespace

TEST(readTail, ReadsTheLastBytesOfFilesLongerThanCount) {
    for (const auto& c : LengthCases) {
        SCOPED_TRACE(c.length);
        TempFolder root;
        const std::string content = numbered(c.length);
        writeFile(root / "f", content);
        std::array<unsigned char, count> buffer{};
        std::uint64_t size = 0;
        EXPECT_EQ(readTail(root / "f", buffer.data(), count, size), c.result);
        EXPECT_EQ(size, c.length);
        if (c.result == ReadTailResult::Ok) {
            EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content.substr(c.length - count));
        }
    }
}

TEST(readTail, ReadsThroughALinkToAFile) {
    TempFolder root;
    const std::string content = numbered(300);
    writeFile(root / "f", content);
    ASSERT_EQ(symlink("f", (root / "l").c_str()), 0);
    std::array<unsigned char, count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(readTail(root / "l", buffer.data(), count, size), ReadTailResult::Ok);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content.substr(300 - count));
}

TEST(readTail, MissingFileFails) {
    TempFolder root;
    writeFile(root / "file", numbered(200));
    std::array<unsigned char, count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(readTail(root / "missing", buffer.data(), count, size), ReadTailResult::Failed);
    EXPECT_EQ(readTail(root / "file/", buffer.data(), count, size), ReadTailResult::Failed);
}

TEST(readTail, UnreadableFileFails) {
    TempFolder root;
    writeFile(root / "f", numbered(200));
    ASSERT_EQ(chmod((root / "f").c_str(), 0), 0);
    const ChildOutcome outcome = runBoundByModes(
        [&] {
            std::array<unsigned char, count> buffer{};
            std::uint64_t size = 0;
            return std::to_string(
                static_cast<int>(readTail(root / "f", buffer.data(), count, size)));
        },
        root.path());
    if (outcome.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.kind, ChildOutcome::Done) << outcome.text;
    EXPECT_EQ(outcome.text, std::to_string(static_cast<int>(ReadTailResult::Failed)));
}

TEST(readTail, FolderAndDeviceAreNotRegular) {
    TempFolder root;
    std::array<unsigned char, count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(readTail(root.path(), buffer.data(), count, size), ReadTailResult::NotRegular);
    EXPECT_EQ(readTail("/dev/zero", buffer.data(), count, size), ReadTailResult::NotRegular);
}

// Opening a device may act on it (a watchdog, a tape), and opening a FIFO is seen at its other
// end: only what stat finds regular, through links, is opened at all.
TEST(readTail, OpensNothingButARegularFileNamedOrReachedThroughALink) {
    TempFolder root;
    writeFile(root / "file", numbered(300));
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0644), 0);
    if (!makeNullDevice(root / "device"))
        GTEST_SKIP() << "device nodes cannot be made here";
    for (const char* target : {"file", "fifo", "device"})
        ASSERT_EQ(symlink(target, (root / ("to " + std::string(target))).c_str()), 0);
    ASSERT_EQ(symlink("to fifo", (root / "to to fifo").c_str()), 0);
    const struct {
        const char* name;
        ReadTailResult result;
        const char* opened; // the watched file that the read opens, or none
    } cases[] = {
        {"file", ReadTailResult::Ok, "file"},
        {"to file", ReadTailResult::Ok, "file"},
        {"fifo", ReadTailResult::NotRegular, nullptr},
        {"to fifo", ReadTailResult::NotRegular, nullptr},
        {"to to fifo", ReadTailResult::NotRegular, nullptr},
        {"device", ReadTailResult::NotRegular, nullptr},
        {"to device", ReadTailResult::NotRegular, nullptr},
    };
    OpenWatch watch;
    for (const char* watched : {"file", "fifo", "device"})
        ASSERT_TRUE(watch.watch(root / watched)) << watched;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = callOnFifo(root / "fifo", [&] {
            std::array<unsigned char, count> buffer{};
            std::uint64_t size = 0;
            return readTail(root / c.name, buffer.data(), count, size);
        });
        EXPECT_EQ(result, c.result);
        const std::set<std::string> opened = watch.opened();
        EXPECT_EQ(opened, c.opened != nullptr ? std::set<std::string>{root / c.opened}
                                              : std::set<std::string>{});
    }
}

TEST(readTail, FifoWithoutWriterIsNotRegularAndNeverBlocks) {
    TempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const auto result = callOnFifo(fifo, [&] {
        std::array<unsigned char, count> buffer{};
        std::uint64_t size = 0;
        return readTail(fifo, buffer.data(), count, size);
    });
    EXPECT_EQ(result, ReadTailResult::NotRegular);
}

TEST(readTail, FifoWithDataIsNotConsumed) {
    TempFolder root;
    const std::string fifo = root / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Hold both ends so the data stays in the pipe.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string data = numbered(200);
    ASSERT_EQ(write(writer, data.data(), data.size()), static_cast<ssize_t>(data.size()));

    const auto result = callOnFifo(fifo, [&] {
        std::array<unsigned char, count> buffer{};
        std::uint64_t size = 0;
        return readTail(fifo, buffer.data(), count, size);
    });
    EXPECT_EQ(result, ReadTailResult::NotRegular);
    std::string back(data.size() + 1, 0);
    EXPECT_EQ(read(reader, back.data(), back.size()), static_cast<ssize_t>(data.size()));
    close(writer);
    close(reader);
}

TEST(readTail, TailOfAFileAboveFourGiB) {
    TempFolder root;
    const std::string path = root / "big";
    const off_t tailOffset = off_t{1} << 32;
    const std::string tail = numbered(count);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    const ssize_t written = pwrite(fd, tail.data(), tail.size(), tailOffset);
    close(fd);
    if (written != static_cast<ssize_t>(tail.size()))
        GTEST_SKIP() << "the file system refuses a sparse file of 4 GiB";

    std::array<unsigned char, count> buffer{};
    std::uint64_t size = 0;
    EXPECT_EQ(readTail(path, buffer.data(), count, size), ReadTailResult::Ok);
    EXPECT_EQ(size, static_cast<std::uint64_t>(tailOffset) + count);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), tail);
}
