#include "platform/TextLines.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;
using Lines = std::vector<std::string>;

namespace {

TEST(TextLinesTest, SplitsOnEveryKindOfLineEnd) {
    const struct {
        const char* contents;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}}, // LF then CR: two line ends, not one
        {"a\r\r\n", {"a", ""}},
        {"\n\n\n", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.contents), c.lines) << c.contents;
}

TEST(TextLinesTest, JoinsWithCrLfAfterEveryLine) {
    EXPECT_EQ(joinLinesCrLf({}), "");
    EXPECT_EQ(joinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // A line that holds a break of its own comes back as several lines.
    EXPECT_EQ(splitLines(joinLinesCrLf({"a\r\nb", "c"})), (Lines{"a", "b", "c"}));
}

class TextLinesFileTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    std::string m_path = m_folder / "edSearchWhat.rec";
};

TEST_F(TextLinesFileTest, RoundTripsThroughAFile) {
    const Lines lines = {"*.mp3", "", "\xC3\xA9t\xC3\xA9", "\xFF raw byte"};
    ASSERT_TRUE(writeTextLines(m_path, lines));
    EXPECT_EQ(readFile(m_path), "*.mp3\r\n\r\n\xC3\xA9t\xC3\xA9\r\n\xFF raw byte\r\n");
    Lines read;
    ASSERT_EQ(readTextLines(m_path, read), ReadFileResult::Ok);
    EXPECT_EQ(read, lines);
}

TEST_F(TextLinesFileTest, AnEmptyListWritesAnEmptyFile) {
    writeFile(m_path, "old\r\n");
    ASSERT_TRUE(writeTextLines(m_path, {}));
    EXPECT_EQ(readFile(m_path), "");
    Lines read{"stale"};
    ASSERT_EQ(readTextLines(m_path, read), ReadFileResult::Ok);
    EXPECT_TRUE(read.empty());
}

TEST_F(TextLinesFileTest, MissingAndNonRegularFilesAreTold) {
    Lines read{"stale"};
    EXPECT_EQ(readTextLines(m_path, read), ReadFileResult::Missing);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    const auto result =
        testing_support::callOnFifo(m_path, [&] { return readTextLines(m_path, read); });
    EXPECT_EQ(result, ReadFileResult::NotRegular);
}

TEST_F(TextLinesFileTest, WritingIntoAMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(writeTextLines(m_folder / "missing/edSearchWhat.rec", {"a"}));
    int names = 0;
    ASSERT_TRUE(listFolder(m_folder.path(), [&](const FolderItem&) { return ++names, true; }));
    EXPECT_EQ(names, 0);
}

} // namespace
