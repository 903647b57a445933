// Each PATH is one add command of the window, in the order given; the already-listed rule holds
// between them, whatever way a path is written.

#include "cli/CliFixture.h"

#include <unistd.h>

namespace cli_test {
namespace {

using CliAdd = CliFixture;

std::vector<std::string> originals(const std::string& out) {
    std::vector<std::string> names;
    for (const Record& record : parseRecords(out))
        names.push_back(record.original);
    return names;
}

TEST_F(CliAdd, AFileGivenTwiceIsListedOnceHoweverItIsWritten) {
    make("song.mp3");
    make("sub/");
    ProcessOptions inData;
    inData.workingDir = data();
    const ProcessResult result = run({"song.mp3", data() + "song.mp3", "./song.mp3",
                                      data() + "sub/../song.mp3", data() + "/./song.mp3"},
                                     inData);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 1u) << result.out;
    EXPECT_EQ(records[0].folder + records[0].original, data() + "song.mp3");
}

TEST_F(CliAdd, AFolderAfterOneOfItsFilesAddsOnlyTheOthers) {
    make("a.mp3");
    make("b.mp3");
    ProcessOptions inData;
    inData.workingDir = data();
    const ProcessResult result = run({data() + "b.mp3", data(), data() + "a.mp3", "."}, inData);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> names = originals(result.out);
    ASSERT_EQ(names.size(), 2u) << result.out;
    EXPECT_EQ(names[0], "b.mp3"); // first given, first listed
    EXPECT_EQ(names[1], "a.mp3");
}

TEST_F(CliAdd, AFolderAddsItsOwnFilesAndWithRecursiveTheOnesBelow) {
    make("top.mp3");
    make("sub/deep/low.mp3");
    make("sub/mid.mp3");
    make(".hidden/secret.mp3");
    make(".dotfile");
    const ProcessResult flat = run({data()});
    ASSERT_EQ(flat.exitCode, 0) << flat.err;
    const std::vector<std::string> flatNames = originals(flat.out);
    EXPECT_EQ(std::set<std::string>(flatNames.begin(), flatNames.end()),
              (std::set<std::string>{"top.mp3", ".dotfile"}));

    const ProcessResult tree = run({"--recursive", data()});
    ASSERT_EQ(tree.exitCode, 0) << tree.err;
    const std::vector<std::string> treeNames = originals(tree.out);
    // Subfolders, each with everything below it, come before the folder's own files; a hidden
    // folder is not entered, a hidden file is listed.
    ASSERT_EQ(treeNames.size(), 4u) << tree.out;
    EXPECT_EQ(treeNames[0], "low.mp3");
    EXPECT_EQ(treeNames[1], "mid.mp3");
    EXPECT_EQ(std::set<std::string>(treeNames.begin() + 2, treeNames.end()),
              (std::set<std::string>{"top.mp3", ".dotfile"}));
}

TEST_F(CliAdd, RelativePathsHoldWhileTheProgramFolderIsMadeCurrent) {
    make("one/a.mp3");
    make("two/b.mp3");
    ProcessOptions inData;
    inData.workingDir = data();
    const ProcessResult result = run({"one", "two/b.mp3", "-r", "two"}, inData);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 2u) << result.out;
    EXPECT_EQ(records[0].folder + records[0].original, data() + "one/a.mp3");
    EXPECT_EQ(records[1].folder + records[1].original, data() + "two/b.mp3");
}

TEST_F(CliAdd, ALinkToAFileIsListedAndRenamedAsTheLink) {
    make("target.mp3", "music");
    ASSERT_EQ(symlink("target.mp3", (data() + "link.mp3").c_str()), 0);
    const ProcessResult result =
        run({data() + "link.mp3", "--replace", "link", "renamed", "--apply"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"renamed.mp3", "target.mp3"}));
    EXPECT_EQ(testing_support::readFile(data() + "renamed.mp3"), "music");
}

TEST_F(CliAdd, PathsBeginningWithADashFollowTheDoubleDash) {
    make("-odd.mp3");
    ProcessOptions inData;
    inData.workingDir = data();
    const ProcessResult result = run({"--json", "--", "-odd.mp3"}, inData);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"original\":\"-odd.mp3\""), std::string::npos) << result.out;
    EXPECT_EQ(run({"-odd.mp3"}, inData).exitCode, 2);
}

TEST_F(CliAdd, AnEmptyFolderGivesAnEmptyListAndOperationsDoNothing) {
    const ProcessResult result = run({data(), "--case", "upper", "--duplicates", "--apply"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

} // namespace
} // namespace cli_test
