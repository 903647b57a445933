// --apply renames on disk as "Apply Changes" does, never replacing a file; the exit code is 1
// when an entry failed. Without --apply the disk is left as it was.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

using CliApply = CliFixture;

TEST_F(CliApply, WithoutApplyNothingOnDiskChanges) {
    Make("Artist - Title.mp3", "music");
    const TProcessResult result =
        Run({Data(), "--wildcards", "--vars", "--replace", "*{a} - *{t}", "{t} - {a}"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ParseRecords(result.Out).at(0).Name, "Title - Artist.mp3");
    EXPECT_EQ(NamesIn(Data()), std::set<std::string>{"Artist - Title.mp3"});
    EXPECT_EQ(testing_support::ReadFile(Data() + "Artist - Title.mp3"), "music");
}

TEST_F(CliApply, RenamesAndTheListDescribesTheDiskAgain) {
    Make("Artist - Title.mp3", "music");
    Make("sub/Band - Song.mp3", "more");
    const TProcessResult result = Run({"-r", Data(), "--wildcards", "--vars", "--replace",
                                       "*{a} - *{t}", "{t} - {a}", "--apply"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(NamesIn(Data()), (std::set<std::string>{"Title - Artist.mp3", "sub"}));
    EXPECT_EQ(NamesIn(Data() + "sub"), std::set<std::string>{"Song - Band.mp3"});
    EXPECT_EQ(testing_support::ReadFile(Data() + "Title - Artist.mp3"), "music");
    EXPECT_EQ(testing_support::ReadFile(Data() + "sub/Song - Band.mp3"), "more");
    for (const TRecord& record : ParseRecords(result.Out)) {
        EXPECT_EQ(record.Original, record.Name);
        EXPECT_EQ(record.Report, "Renamed successfully");
        EXPECT_EQ(record.State, "0");
    }
}

TEST_F(CliApply, ExitsWithOneWhenATargetExistsAndReplacesNothing) {
    Make("a.txt", "first");
    Make("b.txt", "second");
    const TProcessResult result = Run({Data(), "--replace", "a", "b", "--apply"});
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    const std::map<std::string, TRecord> records = RecordsByOriginal(result.Out);
    EXPECT_EQ(records.at("a.txt").Report, "File allready exists");
    EXPECT_EQ(records.at("a.txt").State, "2");
    EXPECT_EQ(records.at("b.txt").Report, "No changes were made");
    EXPECT_EQ(records.at("b.txt").State, "1");
    EXPECT_EQ(testing_support::ReadFile(Data() + "a.txt"), "first");
    EXPECT_EQ(testing_support::ReadFile(Data() + "b.txt"), "second");
}

TEST_F(CliApply, ExitsWithOneForUnallowedCharactersAndLeavesTheFile) {
    Make("a.txt");
    for (const char* bad : {":", "\t", "\\"}) {
        SCOPED_TRACE(bad);
        const TProcessResult result = Run({Data(), "--replace", "a", bad, "--apply"});
        EXPECT_EQ(result.ExitCode, 1) << result.Err;
        const std::vector<TRecord> records = ParseRecords(result.Out);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Report, "Unallowed characters");
        EXPECT_EQ(records[0].State, "2");
        EXPECT_EQ(NamesIn(Data()), std::set<std::string>{"a.txt"});
    }
}

TEST_F(CliApply, ACaseOnlyRenameLeavesNoTemporaryName) {
    Make("song.mp3", "music");
    const TProcessResult result = Run({Data(), "--part", "ext", "--case", "upper", "--apply"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(NamesIn(Data()), std::set<std::string>{"song.MP3"});
    EXPECT_EQ(testing_support::ReadFile(Data() + "song.MP3"), "music");
    EXPECT_EQ(ParseRecords(result.Out).at(0).Report, "Renamed successfully");
}

// Only what --apply leaves counts: an earlier search's red crosses are its own.
TEST_F(CliApply, ExitsWithZeroWhenOnlyAnEarlierOperationFoundNothing) {
    Make("a.txt");
    const TProcessResult preview = Run({Data(), "--find", "zzz"});
    EXPECT_EQ(preview.ExitCode, 0);
    EXPECT_EQ(ParseRecords(preview.Out).at(0).State, "2");
    const TProcessResult applied = Run({Data(), "--find", "zzz", "--apply"});
    EXPECT_EQ(applied.ExitCode, 0) << applied.Err;
    EXPECT_EQ(ParseRecords(applied.Out).at(0).Report, "No changes were made");
}

TEST_F(CliApply, AChainRenamesWhatIsFreeAndASecondRunTheRest) {
    Make("a1.txt", "one");
    Make("a2.txt", "two");
    // Listed a1, a2: a1 -> a2 meets the file a2, then a2 -> a3 is free.
    const TProcessResult first = Run({Data() + "a1.txt", Data() + "a2.txt", "--replace", "2", "3",
                                      "--replace", "1", "2", "--apply"});
    EXPECT_EQ(first.ExitCode, 1) << first.Err;
    const std::vector<TRecord> records = ParseRecords(first.Out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Report, "File allready exists");
    EXPECT_EQ(records[1].Report, "Renamed successfully");
    EXPECT_EQ(NamesIn(Data()), (std::set<std::string>{"a1.txt", "a3.txt"}));

    const TProcessResult second = Run({Data() + "a1.txt", "--replace", "1", "2", "--apply"});
    EXPECT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(NamesIn(Data()), (std::set<std::string>{"a2.txt", "a3.txt"}));
    EXPECT_EQ(testing_support::ReadFile(Data() + "a2.txt"), "one");
    EXPECT_EQ(testing_support::ReadFile(Data() + "a3.txt"), "two");
}

} // namespace
} // namespace cli_test
