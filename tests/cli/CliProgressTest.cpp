// The progress line: on standard error when it is a terminal, erased when the operation ends;
// none with --quiet or when standard error is not a terminal.

#include "cli/CliFixture.h"

#include <regex>

namespace cli_test {
namespace {

class CliProgress : public CliFixture {
protected:
    CliProgress() {
        for (int i = 0; i < 20; ++i)
            make("sub/" + std::to_string(i) + ".mp3");
    }
    std::vector<std::string> args(bool quiet) {
        std::vector<std::string> theArgs{"-r",     data(),  "--part", "whole",
                                         "--case", "upper", "--apply"};
        if (quiet)
            theArgs.emplace_back("--quiet");
        return theArgs;
    }
};

constexpr std::string_view EraseLine = "\r\x1b[K";

TEST_F(CliProgress, ShowsEachOperationOnATerminalAndErasesIt) {
    if (!terminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal";
    ProcessOptions terminal;
    terminal.errOnTerminal = true;
    const ProcessResult result = run(args(false), terminal);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const char* label :
         {"Adding folder tree: ", "Changing case: ", "Applying changes: ", " of 20"})
        EXPECT_NE(result.err.find(label), std::string::npos) << label << "\n" << result.err;
    EXPECT_TRUE(result.err.ends_with(EraseLine)) << result.err;
    EXPECT_EQ(result.err.find('\n'), std::string::npos) << result.err;
    // The list itself is not held back by the line.
    EXPECT_EQ(parseRecords(result.out).size(), 20u);
}

// The pieces the progress line drew, each "label: detail".
std::vector<std::string> drawnLines(const std::string& err) {
    std::vector<std::string> drawn;
    std::size_t from = 0;
    while (from < err.size()) {
        std::size_t next = err.find(EraseLine, from);
        if (next == std::string::npos)
            next = err.size();
        if (next > from)
            drawn.push_back(err.substr(from, next - from));
        from = next + EraseLine.size();
    }
    return drawn;
}

struct ProgressCase {
    const char* title;
    std::vector<std::string> args; // after "-r FOLDER"
    const char* label;             // the operation's own
};

const ProgressCase ProgressCases[] = {
    {"Find", {"--find", "1"}, "Searching"},
    {"Replace", {"--replace", "1", "2"}, "Replacing"},
    {"Insert", {"--insert", "x", "0"}, "Inserting"},
    {"Delete", {"--delete", "0", "1"}, "Deleting"},
    {"Case", {"--case", "upper"}, "Changing case"},
    {"Duplicates", {"--duplicates"}, "Finding duplicates"},
    {"Apply", {"--part", "whole", "--case", "upper", "--apply"}, "Applying changes"},
    {"Check", {"--part", "whole", "--case", "upper", "--check"}, "Checking changes"},
};

void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.title;
}

class CliProgressLabels : public CliProgress, public ::testing::WithParamInterface<ProgressCase> {};

// Each line names the operation that draws it with that operation's count: an add the files
// listed so far, the others the entry reached of all 20; never a line of the operation before.
TEST_P(CliProgressLabels, NameEachOperationWithItsOwnCount) {
    if (!terminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal";
    ProcessOptions terminal;
    terminal.errOnTerminal = true;
    std::vector<std::string> theArgs{"-r", data()};
    theArgs.insert(theArgs.end(), GetParam().args.begin(), GetParam().args.end());
    const ProcessResult result = run(theArgs, terminal);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::regex addLine(R"(Adding folder tree: \d+ files listed)");
    const std::regex ownLine(std::string(GetParam().label) + R"(: \d+ of 20)");
    const std::regex anyOtherLine(
        R"((Changing case|Applying changes|Checking changes): \d+ of 20)");
    bool ownSeen = false;
    for (const std::string& line : drawnLines(result.err)) {
        const bool own = std::regex_match(line, ownLine);
        ownSeen = ownSeen || own;
        EXPECT_TRUE(own || std::regex_match(line, addLine) || std::regex_match(line, anyOtherLine))
            << line;
    }
    EXPECT_TRUE(ownSeen) << result.err;
}

INSTANTIATE_TEST_SUITE_P(operations, CliProgressLabels, ::testing::ValuesIn(ProgressCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(CliProgress, ShowsNothingWithQuiet) {
    if (!terminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal";
    ProcessOptions terminal;
    terminal.errOnTerminal = true;
    const ProcessResult result = run(args(true), terminal);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

TEST_F(CliProgress, ShowsNothingWhenStandardErrorIsNoTerminal) {
    const ProcessResult result = run(args(false));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(parseRecords(result.out).size(), 20u);
}

} // namespace
} // namespace cli_test
