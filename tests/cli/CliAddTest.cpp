// Each PATH is one add command of the window, in the order given; the already-listed rule holds
// between them, whatever way a path is written.

#include "cli/CliFixture.h"

#include <unistd.h>

namespace cli_test {
namespace {

using CliAdd = CliFixture;

std::vector<std::string> Originals(const std::string& out) {
    std::vector<std::string> names;
    for (const TRecord& record : ParseRecords(out))
        names.push_back(record.Original);
    return names;
}

TEST_F(CliAdd, AFileGivenTwiceIsListedOnceHoweverItIsWritten) {
    Make("song.mp3");
    Make("sub/");
    TProcessOptions inData;
    inData.WorkingDir = Data();
    const TProcessResult result = Run({"song.mp3", Data() + "song.mp3", "./song.mp3",
                                       Data() + "sub/../song.mp3", Data() + "/./song.mp3"},
                                      inData);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<TRecord> records = ParseRecords(result.Out);
    ASSERT_EQ(records.size(), 1u) << result.Out;
    EXPECT_EQ(records[0].Folder + records[0].Original, Data() + "song.mp3");
}

TEST_F(CliAdd, AFolderAfterOneOfItsFilesAddsOnlyTheOthers) {
    Make("a.mp3");
    Make("b.mp3");
    TProcessOptions inData;
    inData.WorkingDir = Data();
    const TProcessResult result = Run({Data() + "b.mp3", Data(), Data() + "a.mp3", "."}, inData);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<std::string> names = Originals(result.Out);
    ASSERT_EQ(names.size(), 2u) << result.Out;
    EXPECT_EQ(names[0], "b.mp3"); // first given, first listed
    EXPECT_EQ(names[1], "a.mp3");
}

TEST_F(CliAdd, AFolderAddsItsOwnFilesAndWithRecursiveTheOnesBelow) {
    Make("top.mp3");
    Make("sub/deep/low.mp3");
    Make("sub/mid.mp3");
    Make(".hidden/secret.mp3");
    Make(".dotfile");
    const TProcessResult flat = Run({Data()});
    ASSERT_EQ(flat.ExitCode, 0) << flat.Err;
    const std::vector<std::string> flatNames = Originals(flat.Out);
    EXPECT_EQ(std::set<std::string>(flatNames.begin(), flatNames.end()),
              (std::set<std::string>{"top.mp3", ".dotfile"}));

    const TProcessResult tree = Run({"--recursive", Data()});
    ASSERT_EQ(tree.ExitCode, 0) << tree.Err;
    const std::vector<std::string> treeNames = Originals(tree.Out);
    // Subfolders, each with everything below it, come before the folder's own files; a hidden
    // folder is not entered, a hidden file is listed.
    ASSERT_EQ(treeNames.size(), 4u) << tree.Out;
    EXPECT_EQ(treeNames[0], "low.mp3");
    EXPECT_EQ(treeNames[1], "mid.mp3");
    EXPECT_EQ(std::set<std::string>(treeNames.begin() + 2, treeNames.end()),
              (std::set<std::string>{"top.mp3", ".dotfile"}));
}

TEST_F(CliAdd, RelativePathsHoldWhileTheProgramFolderIsMadeCurrent) {
    Make("one/a.mp3");
    Make("two/b.mp3");
    TProcessOptions inData;
    inData.WorkingDir = Data();
    const TProcessResult result = Run({"one", "two/b.mp3", "-r", "two"}, inData);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<TRecord> records = ParseRecords(result.Out);
    ASSERT_EQ(records.size(), 2u) << result.Out;
    EXPECT_EQ(records[0].Folder + records[0].Original, Data() + "one/a.mp3");
    EXPECT_EQ(records[1].Folder + records[1].Original, Data() + "two/b.mp3");
}

TEST_F(CliAdd, ALinkToAFileIsListedAndRenamedAsTheLink) {
    Make("target.mp3", "music");
    ASSERT_EQ(symlink("target.mp3", (Data() + "link.mp3").c_str()), 0);
    const TProcessResult result =
        Run({Data() + "link.mp3", "--replace", "link", "renamed", "--apply"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(NamesIn(Data()), (std::set<std::string>{"renamed.mp3", "target.mp3"}));
    EXPECT_EQ(testing_support::ReadFile(Data() + "renamed.mp3"), "music");
}

TEST_F(CliAdd, PathsBeginningWithADashFollowTheDoubleDash) {
    Make("-odd.mp3");
    TProcessOptions inData;
    inData.WorkingDir = Data();
    const TProcessResult result = Run({"--json", "--", "-odd.mp3"}, inData);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_NE(result.Out.find("\"original\":\"-odd.mp3\""), std::string::npos) << result.Out;
    EXPECT_EQ(Run({"-odd.mp3"}, inData).ExitCode, 2);
}

TEST_F(CliAdd, AnEmptyFolderGivesAnEmptyListAndOperationsDoNothing) {
    const TProcessResult result = Run({Data(), "--case", "upper", "--duplicates", "--apply"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
}

} // namespace
} // namespace cli_test
