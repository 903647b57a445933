#include "platform/TextLines.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace platform;
using testing_support::ReadFile;
using testing_support::WriteFile;
using TLines = std::vector<std::string>;

namespace {

TEST(TextLinesTest, SplitsOnEveryKindOfLineEnd) {
    const struct {
        const char* Contents;
        TLines Lines;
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
        EXPECT_EQ(SplitLines(c.Contents), c.Lines) << c.Contents;
}

TEST(TextLinesTest, JoinsWithCrLfAfterEveryLine) {
    EXPECT_EQ(JoinLinesCrLf({}), "");
    EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // A line that holds a break of its own comes back as several lines.
    EXPECT_EQ(SplitLines(JoinLinesCrLf({"a\r\nb", "c"})), (TLines{"a", "b", "c"}));
}

class TextLinesFileTest : public ::testing::Test {
protected:
    TTempFolder folder;
    std::string path = folder / "edSearchWhat.rec";
};

TEST_F(TextLinesFileTest, RoundTripsThroughAFile) {
    const TLines lines = {"*.mp3", "", "\xC3\xA9t\xC3\xA9", "\xFF raw byte"};
    ASSERT_TRUE(WriteTextLines(path, lines));
    EXPECT_EQ(ReadFile(path), "*.mp3\r\n\r\n\xC3\xA9t\xC3\xA9\r\n\xFF raw byte\r\n");
    TLines read;
    ASSERT_EQ(ReadTextLines(path, read), TReadFileResult::Ok);
    EXPECT_EQ(read, lines);
}

TEST_F(TextLinesFileTest, AnEmptyListWritesAnEmptyFile) {
    WriteFile(path, "old\r\n");
    ASSERT_TRUE(WriteTextLines(path, {}));
    EXPECT_EQ(ReadFile(path), "");
    TLines read{"stale"};
    ASSERT_EQ(ReadTextLines(path, read), TReadFileResult::Ok);
    EXPECT_TRUE(read.empty());
}

TEST_F(TextLinesFileTest, MissingAndNonRegularFilesAreTold) {
    TLines read{"stale"};
    EXPECT_EQ(ReadTextLines(path, read), TReadFileResult::Missing);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const auto result =
        testing_support::CallOnFifo(path, [&] { return ReadTextLines(path, read); });
    EXPECT_EQ(result, TReadFileResult::NotRegular);
}

TEST_F(TextLinesFileTest, WritingIntoAMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(WriteTextLines(folder / "missing/edSearchWhat.rec", {"a"}));
    int names = 0;
    ASSERT_TRUE(ListFolder(folder.Path(), [&](const TFolderItem&) { return ++names, true; }));
    EXPECT_EQ(names, 0);
}

} // namespace
