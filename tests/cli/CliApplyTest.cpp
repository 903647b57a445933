// --apply renames on disk as "Apply Changes" does, never replacing a file; the exit code is 1
// when an entry failed. Without --apply the disk is left as it was.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

using CliApply = CliFixture;

TEST_F(CliApply, WithoutApplyNothingOnDiskChanges) {
    make("Artist - Title.mp3", "music");
    const ProcessResult result =
        run({data(), "--wildcards", "--vars", "--replace", "*{a} - *{t}", "{t} - {a}"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(parseRecords(result.out).at(0).name, "Title - Artist.mp3");
    EXPECT_EQ(namesIn(data()), std::set<std::string>{"Artist - Title.mp3"});
    EXPECT_EQ(testing_support::readFile(data() + "Artist - Title.mp3"), "music");
}

TEST_F(CliApply, RenamesAndTheListDescribesTheDiskAgain) {
    make("Artist - Title.mp3", "music");
    make("sub/Band - Song.mp3", "more");
    const ProcessResult result = run({"-r", data(), "--wildcards", "--vars", "--replace",
                                      "*{a} - *{t}", "{t} - {a}", "--apply"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"Title - Artist.mp3", "sub"}));
    EXPECT_EQ(namesIn(data() + "sub"), std::set<std::string>{"Song - Band.mp3"});
    EXPECT_EQ(testing_support::readFile(data() + "Title - Artist.mp3"), "music");
    EXPECT_EQ(testing_support::readFile(data() + "sub/Song - Band.mp3"), "more");
    for (const Record& record : parseRecords(result.out)) {
        EXPECT_EQ(record.original, record.name);
        EXPECT_EQ(record.report, "Renamed successfully");
        EXPECT_EQ(record.state, "0");
    }
}

TEST_F(CliApply, ExitsWithOneWhenATargetExistsAndReplacesNothing) {
    make("a.txt", "first");
    make("b.txt", "second");
    const ProcessResult result = run({data(), "--replace", "a", "b", "--apply"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    EXPECT_EQ(records.at("a.txt").report, "File allready exists");
    EXPECT_EQ(records.at("a.txt").state, "2");
    EXPECT_EQ(records.at("b.txt").report, "No changes were made");
    EXPECT_EQ(records.at("b.txt").state, "1");
    EXPECT_EQ(testing_support::readFile(data() + "a.txt"), "first");
    EXPECT_EQ(testing_support::readFile(data() + "b.txt"), "second");
}

TEST_F(CliApply, ExitsWithOneForUnallowedCharactersAndLeavesTheFile) {
    make("a.txt");
    for (const char* bad : {":", "\t", "\\"}) {
        SCOPED_TRACE(bad);
        const ProcessResult result = run({data(), "--replace", "a", bad, "--apply"});
        EXPECT_EQ(result.exitCode, 1) << result.err;
        const std::vector<Record> records = parseRecords(result.out);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].report, "Unallowed characters");
        EXPECT_EQ(records[0].state, "2");
        EXPECT_EQ(namesIn(data()), std::set<std::string>{"a.txt"});
    }
}

TEST_F(CliApply, ACaseOnlyRenameLeavesNoTemporaryName) {
    make("song.mp3", "music");
    const ProcessResult result = run({data(), "--part", "ext", "--case", "upper", "--apply"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(data()), std::set<std::string>{"song.MP3"});
    EXPECT_EQ(testing_support::readFile(data() + "song.MP3"), "music");
    EXPECT_EQ(parseRecords(result.out).at(0).report, "Renamed successfully");
}

// Only what --apply leaves counts: an earlier search's red crosses are its own.
TEST_F(CliApply, ExitsWithZeroWhenOnlyAnEarlierOperationFoundNothing) {
    make("a.txt");
    const ProcessResult preview = run({data(), "--find", "zzz"});
    EXPECT_EQ(preview.exitCode, 0);
    EXPECT_EQ(parseRecords(preview.out).at(0).state, "2");
    const ProcessResult applied = run({data(), "--find", "zzz", "--apply"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(parseRecords(applied.out).at(0).report, "No changes were made");
}

TEST_F(CliApply, AChainRenamesWhatIsFreeAndASecondRunTheRest) {
    make("a1.txt", "one");
    make("a2.txt", "two");
    // Listed a1, a2: a1 -> a2 meets the file a2, then a2 -> a3 is free.
    const ProcessResult first = run({data() + "a1.txt", data() + "a2.txt", "--replace", "2", "3",
                                     "--replace", "1", "2", "--apply"});
    EXPECT_EQ(first.exitCode, 1) << first.err;
    const std::vector<Record> records = parseRecords(first.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].report, "File allready exists");
    EXPECT_EQ(records[1].report, "Renamed successfully");
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a1.txt", "a3.txt"}));

    const ProcessResult second = run({data() + "a1.txt", "--replace", "1", "2", "--apply"});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a2.txt", "a3.txt"}));
    EXPECT_EQ(testing_support::readFile(data() + "a2.txt"), "one");
    EXPECT_EQ(testing_support::readFile(data() + "a3.txt"), "two");
}

} // namespace
} // namespace cli_test
