// Borders on the command line: N counts from the start, eN from the end; each names the gap
// between two characters, turned into a position anew for every name.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

struct TBorderCase {
    const char* Title;
    std::string NamePart; // of a file NamePart.txt
    std::vector<std::string> Args;
    std::string Expected; // name part after the run
    std::string Report;
    std::string State;
};

const TBorderCase BorderCases[] = {
    {"InsertAfterTwo",
     "abcdef",
     {"--insert", "X", "2"},
     "abXcdef",
     "Inserted text at position 3",
     "0"},
    {"InsertAtTheEnd",
     "abcdef",
     {"--insert", "X", "e0"},
     "abcdefX",
     "Inserted text at position 7",
     "0"},
    {"InsertSixFromTheEnd",
     "abcdef",
     {"--insert", "X", "e6"},
     "Xabcdef",
     "Inserted text at position 1",
     "0"},
    {"InsertBeyondTheEnd",
     "abcdef",
     {"--insert", "X", "7"},
     "abcdef",
     "Borders are out of text range",
     "2"},
    {"InsertBeforeTheStart",
     "abcdef",
     {"--insert", "X", "e7"},
     "abcdef",
     "Borders are out of text range",
     "2"},
    {"InsertWithTwoDigits",
     "abcdefghijkl",
     {"--insert", "X", "10"},
     "abcdefghijXkl",
     "Inserted text at position 11",
     "0"},
    {"InsertWithLeadingZero",
     "abcdef",
     {"--insert", "X", "e01"},
     "abcdeXf",
     "Inserted text at position 6",
     "0"},
    {"InsertIntoEmptyNamePart",
     "",
     {"--insert", "X", "e0"},
     "X",
     "Inserted text at position 1",
     "0"},
    {"InsertIntoEmptyNamePartAtOne",
     "",
     {"--insert", "X", "1"},
     "",
     "Borders are out of text range",
     "2"},
    {"LargestBorderFromTheStart",
     "abcdef",
     {"--insert", "X", "2147483647"},
     "abcdef",
     "Borders are out of text range",
     "2"},
    {"LargestBorderFromTheEnd",
     "abcdef",
     {"--insert", "X", "e2147483647"},
     "abcdef",
     "Borders are out of text range",
     "2"},
    {"DeleteFromStartBorders",
     "abcdef",
     {"--delete", "1", "3"},
     "adef",
     "Deleted 2 character(s) from position 2",
     "0"},
    {"DeleteBordersInReverse",
     "abcdef",
     {"--delete", "3", "1"},
     "adef",
     "Deleted 2 character(s) from position 2",
     "0"},
    {"DeleteMixedBorders",
     "abcdef",
     {"--delete", "e2", "0"},
     "ef",
     "Deleted 4 character(s) from position 1",
     "0"},
    {"DeleteEmptyRange",
     "abcdef",
     {"--delete", "2", "e4"},
     "abcdef",
     "Range is empty, nohing deleted",
     "1"},
    {"DeleteEverything",
     "abcdef",
     {"--delete", "0", "e0"},
     "",
     "Deleted 6 character(s) from position 1",
     "0"},
    {"DeleteBeyondTheEnd",
     "abcdef",
     {"--delete", "0", "7"},
     "abcdef",
     "Borders are out of text range",
     "2"},
};

void PrintTo(const TBorderCase& c, std::ostream* out) {
    *out << c.Title;
}

class CliBorder : public CliFixture, public ::testing::WithParamInterface<TBorderCase> {};

TEST_P(CliBorder, ChangesTheNamePartAtThePositionsOfTheBorders) {
    Make(GetParam().NamePart + ".txt");
    std::vector<std::string> args{Data()};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TProcessResult result = Run(args);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::vector<TRecord> records = ParseRecords(result.Out);
    ASSERT_EQ(records.size(), 1u) << result.Out;
    EXPECT_EQ(records[0].Name, GetParam().Expected + ".txt");
    EXPECT_EQ(records[0].Report, GetParam().Report);
    EXPECT_EQ(records[0].State, GetParam().State);
}

INSTANTIATE_TEST_SUITE_P(Borders, CliBorder, ::testing::ValuesIn(BorderCases),
                         [](const auto& info) { return std::string(info.param.Title); });

using CliBorders = CliFixture;

// One border fits names of different lengths: counted anew for each.
TEST_F(CliBorders, AreCountedForEachNameOnItsOwn) {
    Make("ab.txt");
    Make("abcd.txt");
    const TProcessResult result = Run({Data(), "--delete", "e2", "e0"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::map<std::string, TRecord> records = RecordsByOriginal(result.Out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at("ab.txt").Name, ".txt");
    EXPECT_EQ(records.at("ab.txt").Report, "Deleted 2 character(s) from position 1");
    EXPECT_EQ(records.at("abcd.txt").Name, "ab.txt");
    EXPECT_EQ(records.at("abcd.txt").Report, "Deleted 2 character(s) from position 3");
}

} // namespace
} // namespace cli_test
