// Borders on the command line: N counts from the start, eN from the end; each names the gap
// between two characters, turned into a position anew for every name.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

struct BorderCase {
    const char* title;
    std::string namePart; // of a file namePart.txt
    std::vector<std::string> args;
    std::string expected; // name part after the run
    std::string report;
    std::string state;
};

const BorderCase BorderCases[] = {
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

void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << c.title;
}

class CliBorder : public CliFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(CliBorder, ChangesTheNamePartAtThePositionsOfTheBorders) {
    make(GetParam().namePart + ".txt");
    std::vector<std::string> args{data()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult result = run(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 1u) << result.out;
    EXPECT_EQ(records[0].name, GetParam().expected + ".txt");
    EXPECT_EQ(records[0].report, GetParam().report);
    EXPECT_EQ(records[0].state, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Borders, CliBorder, ::testing::ValuesIn(BorderCases),
                         [](const auto& info) { return std::string(info.param.title); });

using CliBorders = CliFixture;

// One border fits names of different lengths: counted anew for each.
TEST_F(CliBorders, AreCountedForEachNameOnItsOwn) {
    make("ab.txt");
    make("abcd.txt");
    const ProcessResult result = run({data(), "--delete", "e2", "e0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at("ab.txt").name, ".txt");
    EXPECT_EQ(records.at("ab.txt").report, "Deleted 2 character(s) from position 1");
    EXPECT_EQ(records.at("abcd.txt").name, "ab.txt");
    EXPECT_EQ(records.at("abcd.txt").report, "Deleted 2 character(s) from position 3");
}

} // namespace
} // namespace cli_test
