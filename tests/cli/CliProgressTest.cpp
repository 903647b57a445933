// The progress line: on standard error when it is a terminal, erased when the operation ends;
// none with --quiet or when standard error is not a terminal.

#include "cli/CliFixture.h"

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
