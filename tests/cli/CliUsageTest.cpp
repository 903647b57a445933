// Usage errors end with exit code 2 and one line on standard error naming the bad argument,
// before anything is read or changed; --help and --version answer and do nothing else.

#include "Version.h"
#include "cli/CliFixture.h"

namespace cli_test {
namespace {

constexpr const char* ThePath = "@PATH@"; // stands for an existing file

struct UsageCase {
    const char* title;
    std::vector<std::string> args;
    std::string named; // what the message must quote
};

const UsageCase UsageCases[] = {
    {"UnknownLongOption", {"--bogus", ThePath}, "'--bogus'"},
    {"UnknownShortOption", {"-x", ThePath}, "'-x'"},
    {"BadPart", {"--part", "nam", ThePath}, "'nam'"},
    {"PartMissingValue", {ThePath, "--part"}, "'--part'"},
    {"BadCaseMode", {"--case", "title", ThePath}, "'title'"},
    {"BorderWithLetter", {"--insert", "X", "5x", ThePath}, "'5x'"},
    {"NegativeBorder", {"--insert", "X", "-1", ThePath}, "'-1'"},
    {"BorderWithoutNumber", {"--insert", "X", "e", ThePath}, "'e'"},
    {"UpperCaseEndMarker", {"--delete", "E1", "0", ThePath}, "'E1'"},
    {"BorderTooLarge", {"--insert", "X", "2147483648", ThePath}, "'2147483648'"},
    {"SecondBorderBad", {"--delete", "1", "e1x", ThePath}, "'e1x'"},
    {"DeleteMissingBorder", {ThePath, "--delete", "1"}, "'--delete'"},
    {"ReplaceMissingText", {ThePath, "--replace", "a"}, "'--replace'"},
    {"FindMissingPattern", {ThePath, "--find"}, "'--find'"},
    {"FlagWithValue", {"--json=yes", ThePath}, "'--json'"},
    {"TwoArgumentsAfterEquals", {"--replace=a", "b", ThePath}, "'--replace'"},
    // A value that is one of the options is most likely a forgotten value.
    {"ReplaceTextIsAnOption",
     {"--replace", "a", "--apply", ThePath},
     "'--replace' would take the option '--apply'"},
    {"FindPatternIsAShortOption", {"--find", "-r", ThePath}, "'-r'"},
    {"InsertTextIsAnOptionWithItsValue", {"--insert", "--part=ext", "0", ThePath}, "'--part=ext'"},
    {"DeleteBorderIsAnOption", {"--delete", "1", "--json", ThePath}, "'--json'"},
    {"PartValueIsAnOperation", {"--part", "--duplicates", ThePath}, "'--duplicates'"},
    {"CaseModeIsTheHelp", {"--case", "--help", ThePath}, "'--help'"},
    {"SeedNotANumber", {"--case", "random", "--seed", "x1", ThePath}, "'x1'"},
    {"SeedNegative", {"--seed", "-1", ThePath}, "'-1'"},
    {"SeedTooLarge", {"--seed", "18446744073709551616", ThePath}, "'18446744073709551616'"},
    {"SeedMissing", {ThePath, "--seed"}, "'--seed'"},
    {"JsonWithNull", {"--json", "--null", ThePath}, "'--null'"},
    {"PlanWithPath", {"--plan", "@DATA@plan.json", ThePath}, "'--plan' takes no PATH"},
    {"PlanTwice", {"--plan", "a", "--plan", "b"}, "'--plan' given twice"},
    {"PlanMissingFile", {ThePath, "--plan"}, "'--plan'"},
    {"PlanEmptyFile", {"--plan="}, "'--plan' needs a file"},
    {"NoPath", {"--find", "a"}, "PATH"},
    {"CheckWithApply", {"--check", ThePath}, "'--check'"},
    {"MissingPath", {"@DATA@missing.mp3"}, "missing.mp3'"},
    {"MissingPathAfterGoodOne", {ThePath, "@DATA@gone/"}, "gone/'"},
    {"LineFeedInArgument", {"--part", "a\nb", ThePath}, "'a\\nb'"},
    {"ByteNotUtf8InArgument", {"--case", "lo\xffwer", ThePath}, "'lo\\xffwer'"},
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.title;
}

class CliUsage : public CliFixture, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndOneLineNamingTheArgumentAndChangesNothing) {
    const std::string file = make("song.mp3");
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        if (arg == ThePath)
            arg = file;
        else if (arg.starts_with("@DATA@"))
            arg = data() + arg.substr(6);
        args.push_back(arg);
    }
    // Even with the changes asked for and --apply, nothing happens.
    args.insert(args.begin(), {"--part", "whole", "--case", "upper", "--apply"});
    const ProcessResult result = run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_TRUE(result.err.starts_with("morwick-cli: ")) << result.err;
    EXPECT_NE(result.err.find(GetParam().named), std::string::npos) << result.err;
    EXPECT_EQ(namesIn(data()), std::set<std::string>{"song.mp3"});
}

INSTANTIATE_TEST_SUITE_P(arguments, CliUsage, ::testing::ValuesIn(UsageCases),
                         [](const auto& info) { return std::string(info.param.title); });

using CliInfo = CliFixture;

TEST_F(CliInfo, HelpDescribesEveryOptionAndTheEscapesAndReadsNoPath) {
    for (const char* word : {"-h", "--help"}) {
        const ProcessResult result = run({word, data() + "missing"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("Usage: morwick-cli [OPTIONS] PATH...\n"));
        for (const char* option :
             {"--recursive",  "--part",         "--wildcards",  "--vars",    "--params",
              "--match-case", "--whole-words",  "--find",       "--replace", "--insert",
              "--delete",     "--case",         "--duplicates", "--apply",   "--check",
              "--json",       "--quiet",        "--version",    "\\udcXX",   "\\xHH",
              "--null",       "--changed-only", "--seed",       "--plan"})
            EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

TEST_F(CliInfo, VersionIsTheProjectVersion) {
    const ProcessResult result = run({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string("morwick-cli (Zelbo's Morwick) ") + MORWICK_VERSION + "\n");
}

} // namespace
} // namespace cli_test
