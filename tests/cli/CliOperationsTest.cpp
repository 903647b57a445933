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
    {"CaseUpperOfUnicodeLetters",
     {"café ığdır.txt"},
     {"--unicode-case", "--case", "upper"},
     {{"café ığdır.txt", "CAFÉ IĞDIR.txt", "Changed case", "0"}}},
    {"CaseUpperWithoutTheUnicodeTick",
     {"café straße.txt"},
     {"--case", "upper"},
     {{"café straße.txt", "CAFé STRAßE.txt", "Changed case", "0"}}},
    {"CaseWordsOfUnicodeLetters",
     {"école élémentaire.txt"},
     {"--unicode-case", "--case", "words"},
     {{"école élémentaire.txt", "École Élémentaire.txt", "Changed case", "0"}}},
    {"NfcComposesDecomposedNames",
     {"Cafe\u0301.txt", "plain.txt"},
     {"--nfc"},
     {{"Cafe\u0301.txt", "Caf\u00E9.txt", "Normalized (NFC)", "0"},
      {"plain.txt", "plain.txt", "Name was not changed", "1"}}},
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

namespace cli_test {
namespace {

using CliOrder = CliFixture;

std::vector<std::string> namesInOrder(const std::string& out) {
    std::vector<std::string> names;
    for (const Record& record : parseRecords(out))
        names.push_back(record.name);
    return names;
}

// A folder is listed in natural order, --sort orders the list as a column click does, and
// ~counter numbers the changed entries in the order shown.
TEST_F(CliOrder, FoldersInNaturalOrderSortedAndCounted) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"listed in natural order", {}, {"b9.txt", "B10.txt", "a.txt", "1.txt", "2.txt", "10.txt"}},
        {"sorted by name",
         {"--sort", "name"},
         {"1.txt", "10.txt", "2.txt", "a.txt", "B10.txt", "b9.txt"}},
        {"sorted in natural order",
         {"--sort", "natural"},
         {"1.txt", "2.txt", "10.txt", "a.txt", "b9.txt", "B10.txt"}},
        {"sorted by size",
         {"--sort", "size"},
         {"a.txt", "1.txt", "2.txt", "10.txt", "b9.txt", "B10.txt"}},
        {"counted",
         {"--params", "--counter", "5,5,2", "--insert", "~counter-", "0"},
         {"05-b9.txt", "10-B10.txt", "15-a.txt", "20-1.txt", "25-2.txt", "30-10.txt"}},
        {"counted in each folder",
         {"--params", "--part", "whole", "--counter=1,1,1,per-folder", "--replace", "t",
          "~counter"},
         {"b9.1x1", "B10.2x2", "a.1x1", "1.1x1", "2.2x2", "10.3x3"}},
        {"counted by default from 1",
         {"--params", "--insert", "_~counter", "e0"},
         {"b9_1.txt", "B10_2.txt", "a_3.txt", "1_4.txt", "2_5.txt", "10_6.txt"}},
    };
    make("top/1.txt");
    make("top/10.txt", "xx");
    make("top/2.txt");
    make("top/sub/B10.txt", "xxxxxxx");
    make("top/sub/b9.txt", "xxxxx");
    make("top/z/a.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"-r", data() + "top"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult result = run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(namesInOrder(result.out), c.expected);
    }
}

TEST_F(CliOrder, BadSortAndCounterValuesAreRefused) {
    make("a.txt");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--sort", "date"},
                                                {"--counter", "1,1"},
                                                {"--counter", "1,1,0"},
                                                {"--counter", "1,1,21"},
                                                {"--counter", "1,x,2"},
                                                {"--counter", "1,1,2,each"},
                                                {"--counter", "1,1,2,per-folder,x"},
                                                {"--nfc=1"},
                                                {"--unicode-case=1"}}) {
        std::vector<std::string> args{data()};
        args.insert(args.end(), bad.begin(), bad.end());
        const ProcessResult result = run(args);
        EXPECT_EQ(result.exitCode, 2) << bad.back();
        EXPECT_NE(result.err.find("morwick-cli: "), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace cli_test
