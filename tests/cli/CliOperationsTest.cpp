// Each operation of the command line over a real folder: the names and reports it leaves, as
// the window's panels would, with the ticks and the work part given. Nothing on disk changes
// without --apply.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

struct TExpected {
    std::string Original, Name, Report, State;
};

struct TOperationCase {
    const char* Title;
    std::vector<std::string> Files;
    std::vector<std::string> Args; // after the folder
    std::vector<TExpected> Expected;
};

const TOperationCase OperationCases[] = {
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

void PrintTo(const TOperationCase& c, std::ostream* out) {
    *out << c.Title;
}

class CliOperation : public CliFixture, public ::testing::WithParamInterface<TOperationCase> {};

TEST_P(CliOperation, LeavesTheNamesAndReportsOfThePanelAndTheDiskAsItWas) {
    for (const std::string& file : GetParam().Files)
        Make(file);
    const std::set<std::string> before = NamesIn(Data());
    std::vector<std::string> args{Data()};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TProcessResult result = Run(args);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");

    const std::map<std::string, TRecord> records = RecordsByOriginal(result.Out);
    for (const TExpected& expected : GetParam().Expected) {
        SCOPED_TRACE(expected.Original);
        const auto found = records.find(expected.Original);
        ASSERT_NE(found, records.end()) << result.Out;
        EXPECT_EQ(found->second.Name, expected.Name);
        EXPECT_EQ(found->second.Report, expected.Report);
        EXPECT_EQ(found->second.State, expected.State);
    }
    EXPECT_EQ(NamesIn(Data()), before);
}

INSTANTIATE_TEST_SUITE_P(Operations, CliOperation, ::testing::ValuesIn(OperationCases),
                         [](const auto& info) { return std::string(info.param.Title); });

using CliRandomCase = CliFixture;

// The random modes cannot be foretold; what they may change can.
TEST_F(CliRandomCase, HackerAndRandomChangeOnlyTheCaseOfLetters) {
    const std::string name = "the quick brown fox jumps over the lazy dog 42.txt";
    Make(name);
    for (const char* mode : {"hacker", "random"}) {
        SCOPED_TRACE(mode);
        const TProcessResult result = Run({Data(), "--case", mode});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::vector<TRecord> records = ParseRecords(result.Out);
        ASSERT_EQ(records.size(), 1u);
        const std::string& changed = records[0].Name;
        ASSERT_EQ(changed.size(), name.size());
        for (std::size_t i = 0; i < name.size(); ++i)
            EXPECT_EQ(std::tolower(changed[i]), std::tolower(name[i])) << i;
        EXPECT_EQ(changed.substr(changed.size() - 4), ".txt");
        EXPECT_EQ(records[0].Report, "Changed case");
    }
}

} // namespace
} // namespace cli_test
