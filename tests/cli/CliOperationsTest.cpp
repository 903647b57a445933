// Each operation of the command line over a real folder: the names and reports it leaves, as
// the window's panels would, with the ticks and the work part given. Nothing on disk changes
// without --apply.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

struct Expected {
    std::string original, name, report, state;
};

struct OperationCase {
    const char* title;
    std::vector<std::string> files;
    std::vector<std::string> args; // after the folder
    std::vector<Expected> expected;
};

const OperationCase OperationCases[] = {
    {"FindCountsPerEntry",
     {"a-b-c.txt", "abc.txt"},
     {"--find", "-"},
     {{"a-b-c.txt", "a-b-c.txt", "2 result(s) found", "0"},
      {"abc.txt", "abc.txt", "0 result(s) found", "2"}}},
    {"FindIgnoresCaseUnlessMatchCase",
     {"Abc.txt"},
     {"--find", "a"},
     {{"Abc.txt", "Abc.txt", "1 result(s) found", "0"}}},
    {"FindWithMatchCase",
     {"Abc.txt"},
     {"--match-case", "--find", "a"},
     {{"Abc.txt", "Abc.txt", "0 result(s) found", "2"}}},
    {"FindWholeWords",
     {"cat concat.txt"},
     {"--whole-words", "--find", "cat"},
     {{"cat concat.txt", "cat concat.txt", "1 result(s) found", "0"}}},
    {"FindWithoutWholeWords",
     {"cat concat.txt"},
     {"--find", "cat"},
     {{"cat concat.txt", "cat concat.txt", "2 result(s) found", "0"}}},
    {"ReplaceEveryOccurrence",
     {"a-b-c.txt", "abc.txt"},
     {"--replace", "-", "--"},
     {{"a-b-c.txt", "a--b--c.txt", "2 replace(s) made", "0"},
      {"abc.txt", "abc.txt", "0 replace(s) made", "2"}}},
    // One of the options' words as a value, on purpose.
    {"ReplaceWithAnOptionAfterDoubleDash",
     {"a.txt"},
     {"--replace", "a", "--", "--json"},
     {{"a.txt", "--json.txt", "1 replace(s) made", "0"}}},
    {"FindAnOptionJoinedWithEquals",
     {"x--apply.txt", "y.txt"},
     {"--find=--apply"},
     {{"x--apply.txt", "x--apply.txt", "1 result(s) found", "0"},
      {"y.txt", "y.txt", "0 result(s) found", "2"}}},
    {"DoubleDashBeforeAWordThatIsNoOptionIsTheValue",
     {"a.txt"},
     {"--insert", "--", "0"},
     {{"a.txt", "--a.txt", "Inserted text at position 1", "0"}}},
    {"ReplaceWithTheSameText",
     {"abc.txt"},
     {"--replace", "a", "a"},
     {{"abc.txt", "abc.txt", "1 replace(s) made", "1"}}},
    {"ReplaceInNamePartLeavesExtension",
     {"song.mp3"},
     {"--replace", "mp3", "ogg"},
     {{"song.mp3", "song.mp3", "0 replace(s) made", "2"}}},
    {"ReplaceInExtension",
     {"song.mp3"},
     {"--part", "ext", "--replace", "mp3", "ogg"},
     {{"song.mp3", "song.ogg", "1 replace(s) made", "0"}}},
    {"ReplaceInWholeName",
     {"a.b.c"},
     {"--part", "whole", "--replace", ".", "_"},
     {{"a.b.c", "a_b_c", "2 replace(s) made", "0"}}},
    {"PatternIsLiteralWithoutWildcards",
     {"a-b.txt"},
     {"--replace", "*", "x"},
     {{"a-b.txt", "a-b.txt", "0 replace(s) made", "2"}}},
    {"SwapWithVariables",
     {"Artist - Title.mp3"},
     {"--wildcards", "--vars", "--replace", "*{a} - *{t}", "{t} - {a}"},
     {{"Artist - Title.mp3", "Title - Artist.mp3", "1 replace(s) made", "0"}}},
    {"VariablesAreLiteralWithoutVars",
     {"Artist - Title.mp3"},
     {"--wildcards", "--replace", "*{a} - *{t}", "{t} - {a}"},
     {{"Artist - Title.mp3", "Artist - Title.mp3", "0 replace(s) made", "2"}}},
    {"SearchSeesTheVarsTickToo",
     {"Artist - Title.mp3"},
     {"--wildcards", "--vars", "--find", "*{a} - *{t}"},
     {{"Artist - Title.mp3", "Artist - Title.mp3", "1 result(s) found", "0"}}},
    {"DigitJokersAndParameters",
     {"Track 07 - Intro.mp3"},
     {"--wildcards", "--vars", "--params", "--replace", "Track ^^{n} - *{t}", "{n}. {t} (~name)"},
     {{"Track 07 - Intro.mp3", "07. Intro (Track 07 - Intro.mp3).mp3", "1 replace(s) made", "0"}}},
    // The digit joker takes a number's "-" and "." as well, as the help says.
    {"DigitJokerTakesTheMinusOfANumber",
     {"a-5.txt", "a5.txt"},
     {"--wildcards", "--replace", "^^", "N"},
     {{"a-5.txt", "aN.txt", "1 replace(s) made", "0"},
      {"a5.txt", "a5.txt", "0 replace(s) made", "2"}}},
    {"DigitJokerTakesThePointInANumber",
     {"v1.5 x.txt", "v15 x.txt"},
     {"--wildcards", "--replace", "^^^", "N"},
     {{"v1.5 x.txt", "vN x.txt", "1 replace(s) made", "0"},
      {"v15 x.txt", "v15 x.txt", "0 replace(s) made", "2"}}},
    {"DigitJokerLeavesAPointAtTheEnd",
     {"a7.b.txt"},
     {"--wildcards", "--replace", "^.", "N"},
     {{"a7.b.txt", "aNb.txt", "1 replace(s) made", "0"}}},
    {"ParametersAreTextWithoutParams",
     {"x.txt"},
     {"--replace", "x", "~folder"},
     {{"x.txt", "~folder.txt", "1 replace(s) made", "0"}}},
    {"InsertAtStart",
     {"ab.txt"},
     {"--insert", "X", "0"},
     {{"ab.txt", "Xab.txt", "Inserted text at position 1", "0"}}},
    {"InsertAtEndOfNamePartGoesBeforeTheDot",
     {"ab.txt"},
     {"--insert", "X", "e0"},
     {{"ab.txt", "abX.txt", "Inserted text at position 3", "0"}}},
    {"InsertWithParameters",
     {"ab.txt"},
     {"--params", "--insert", "~name-", "0"},
     {{"ab.txt", "ab.txt-ab.txt", "Inserted text at position 1", "0"}}},
    {"InsertOutsideTheName",
     {"ab.txt", "abcd.txt"},
     {"--insert", "X", "3"},
     {{"ab.txt", "ab.txt", "Borders are out of text range", "2"},
      {"abcd.txt", "abcXd.txt", "Inserted text at position 4", "0"}}},
    {"InsertOfNothingDoesNothing",
     {"ab.txt"},
     {"--insert", "", "0"},
     {{"ab.txt", "ab.txt", "", "-1"}}},
    {"DeleteToTheEndOfTheNamePart",
     {"abcdef.txt"},
     {"--delete", "1", "e0"},
     {{"abcdef.txt", "a.txt", "Deleted 5 character(s) from position 2", "0"}}},
    {"CaseUpper",
     {"hello WORLD.Mp3"},
     {"--case", "upper"},
     {{"hello WORLD.Mp3", "HELLO WORLD.Mp3", "Changed case", "0"}}},
    {"CaseLowerOfExtension",
     {"Song.MP3"},
     {"--part", "ext", "--case", "lower"},
     {{"Song.MP3", "Song.mp3", "Changed case", "0"}}},
    {"CaseInvert",
     {"hello WORLD.Mp3"},
     {"--case", "invert"},
     {{"hello WORLD.Mp3", "HELLO world.Mp3", "Changed case", "0"}}},
    {"CaseWords",
     {"the lord of the rings.txt"},
     {"--case", "words"},
     {{"the lord of the rings.txt", "The Lord Of The Rings.txt", "Changed case", "0"}}},
    {"CaseKeywords",
     {"the lord of the rings.txt"},
     {"--case", "keywords"},
     {{"the lord of the rings.txt", "The Lord of the Rings.txt", "Changed case", "0"}}},
    {"CaseSentences",
     {"hello world. this is it.txt"},
     {"--case", "sentences"},
     {{"hello world. this is it.txt", "Hello world. This is it.txt", "Changed case", "0"}}},
    {"CaseWithoutLetters",
     {"123.456"},
     {"--part", "whole", "--case", "upper"},
     {{"123.456", "123.456", "Changed case", "0"}}},
    {"DuplicatesFoldLetterCase",
     {"a.mp3", "A.MP3", "sub/a.mp3", "c.mp3"},
     {"-r", "--duplicates"},
     {{"a.mp3", "a.mp3", "Found duplicate, code 001", "0"},
      {"A.MP3", "A.MP3", "Found duplicate, code 001", "0"},
      {"c.mp3", "c.mp3", "No duplicates found", "2"}}},
    {"OperationsRunInTheOrderGiven",
     {"a.txt"},
     {"--replace", "a", "b", "--replace", "b", "c"},
     {{"a.txt", "c.txt", "1 replace(s) made", "0"}}},
    {"OperationsInTheOtherOrder",
     {"a.txt"},
     {"--replace", "b", "c", "--replace", "a", "b"},
     {{"a.txt", "b.txt", "1 replace(s) made", "0"}}},
    {"DuplicatesSeeTheNewNames",
     {"a1.txt", "a2.txt"},
     {"--wildcards", "--replace", "^", "", "--duplicates"},
     {{"a1.txt", "a.txt", "Found duplicate, code 001", "0"},
      {"a2.txt", "a.txt", "Found duplicate, code 001", "0"}}},
};

void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << c.title;
}

class CliOperation : public CliFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(CliOperation, LeavesTheNamesAndReportsOfThePanelAndTheDiskAsItWas) {
    for (const std::string& file : GetParam().files)
        make(file);
    const std::set<std::string> before = namesIn(data());
    std::vector<std::string> args{data()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult result = run(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const std::map<std::string, Record> records = recordsByOriginal(result.out);
    for (const Expected& expected : GetParam().expected) {
        SCOPED_TRACE(expected.original);
        const auto found = records.find(expected.original);
        ASSERT_NE(found, records.end()) << result.out;
        EXPECT_EQ(found->second.name, expected.name);
        EXPECT_EQ(found->second.report, expected.report);
        EXPECT_EQ(found->second.state, expected.state);
    }
    EXPECT_EQ(namesIn(data()), before);
}

INSTANTIATE_TEST_SUITE_P(operations, CliOperation, ::testing::ValuesIn(OperationCases),
                         [](const auto& info) { return std::string(info.param.title); });

using CliRandomCase = CliFixture;

// The random modes cannot be foretold; what they may change can.
TEST_F(CliRandomCase, HackerAndRandomChangeOnlyTheCaseOfLetters) {
    const std::string name = "the quick brown fox jumps over the lazy dog 42.txt";
    make(name);
    for (const char* mode : {"hacker", "random"}) {
        SCOPED_TRACE(mode);
        const ProcessResult result = run({data(), "--case", mode});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<Record> records = parseRecords(result.out);
        ASSERT_EQ(records.size(), 1u);
        const std::string& theChanged = records[0].name;
        ASSERT_EQ(theChanged.size(), name.size());
        for (std::size_t i = 0; i < name.size(); ++i)
            EXPECT_EQ(std::tolower(theChanged[i]), std::tolower(name[i])) << i;
        EXPECT_EQ(theChanged.substr(theChanged.size() - 4), ".txt");
        EXPECT_EQ(records[0].report, "Changed case");
    }
}

} // namespace
} // namespace cli_test
