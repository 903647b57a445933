// Usage errors end with exit code 2 and one line on standard error naming the bad argument,
// before anything is read or changed; --help and --version answer and do nothing else.

#include "Version.h"
#include "cli/CliFixture.h"

namespace cli_test {
namespace {

constexpr const char* ThePath = "@PATH@"; // stands for an existing file

struct TUsageCase {
    const char* Title;
    std::vector<std::string> Args;
    std::string Named; // what the message must quote
};

const TUsageCase UsageCases[] = {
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
    {"NoPath", {"--find", "a"}, "PATH"},
    {"MissingPath", {"@DATA@missing.mp3"}, "missing.mp3'"},
    {"MissingPathAfterGoodOne", {ThePath, "@DATA@gone/"}, "gone/'"},
    {"LineFeedInArgument", {"--part", "a\nb", ThePath}, "'a\\nb'"},
    {"ByteNotUtf8InArgument", {"--case", "lo\xffwer", ThePath}, "'lo\\xffwer'"},
};

void PrintTo(const TUsageCase& c, std::ostream* out) {
    *out << c.Title;
}

class CliUsage : public CliFixture, public ::testing::WithParamInterface<TUsageCase> {};

TEST_P(CliUsage, ExitsWithTwoAndOneLineNamingTheArgumentAndChangesNothing) {
    const std::string file = Make("song.mp3");
    std::vector<std::string> args;
    for (std::string arg : GetParam().Args) {
        if (arg == ThePath)
            arg = file;
        else if (arg.starts_with("@DATA@"))
            arg = Data() + arg.substr(6);
        args.push_back(arg);
    }
    // Even with the changes asked for and --apply, nothing happens.
    args.insert(args.begin(), {"--part", "whole", "--case", "upper", "--apply"});
    const TProcessResult result = Run(args);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Out, "");
    ASSERT_FALSE(result.Err.empty());
    EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << result.Err;
    EXPECT_TRUE(result.Err.starts_with("morwick-cli: ")) << result.Err;
    EXPECT_NE(result.Err.find(GetParam().Named), std::string::npos) << result.Err;
    EXPECT_EQ(NamesIn(Data()), std::set<std::string>{"song.mp3"});
}

INSTANTIATE_TEST_SUITE_P(Arguments, CliUsage, ::testing::ValuesIn(UsageCases),
                         [](const auto& info) { return std::string(info.param.Title); });

using CliInfo = CliFixture;

TEST_F(CliInfo, HelpDescribesEveryOptionAndTheEscapesAndReadsNoPath) {
    for (const char* word : {"-h", "--help"}) {
        const TProcessResult result = Run({word, Data() + "missing"});
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, "");
        EXPECT_TRUE(result.Out.starts_with("Usage: morwick-cli [OPTIONS] PATH...\n"));
        for (const char* option :
             {"--recursive", "--part", "--wildcards", "--vars", "--params", "--match-case",
              "--whole-words", "--find", "--replace", "--insert", "--delete", "--case",
              "--duplicates", "--apply", "--json", "--quiet", "--version", "\\udcXX", "\\xHH"})
            EXPECT_NE(result.Out.find(option), std::string::npos) << option;
    }
}

TEST_F(CliInfo, VersionIsTheProjectVersion) {
    const TProcessResult result = Run({"--version"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, std::string("morwick-cli (Zelbo's Morwick) ") + MORWICK_VERSION + "\n");
}

} // namespace
} // namespace cli_test
