// The progress line: on standard error when it is a terminal, erased when the operation ends;
// none with --quiet or when standard error is not a terminal.

#include "cli/CliFixture.h"

namespace cli_test {
namespace {

class CliProgress : public CliFixture {
protected:
    CliProgress() {
        for (int i = 0; i < 20; ++i)
            Make("sub/" + std::to_string(i) + ".mp3");
    }
    std::vector<std::string> Args(bool quiet) {
        std::vector<std::string> args{"-r",     Data(),  "--part", "whole",
                                      "--case", "upper", "--apply"};
        if (quiet)
            args.push_back("--quiet");
        return args;
    }
};

constexpr std::string_view EraseLine = "\r\x1b[K";

TEST_F(CliProgress, ShowsEachOperationOnATerminalAndErasesIt) {
    if (!TerminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal";
    TProcessOptions terminal;
    terminal.ErrOnTerminal = true;
    const TProcessResult result = Run(Args(false), terminal);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    for (const char* label :
         {"Adding folder tree: ", "Changing case: ", "Applying changes: ", " of 20"})
        EXPECT_NE(result.Err.find(label), std::string::npos) << label << "\n" << result.Err;
    EXPECT_TRUE(result.Err.ends_with(EraseLine)) << result.Err;
    EXPECT_EQ(result.Err.find('\n'), std::string::npos) << result.Err;
    // The list itself is not held back by the line.
    EXPECT_EQ(ParseRecords(result.Out).size(), 20u);
}

TEST_F(CliProgress, ShowsNothingWithQuiet) {
    if (!TerminalAvailable())
        GTEST_SKIP() << "no pseudo-terminal";
    TProcessOptions terminal;
    terminal.ErrOnTerminal = true;
    const TProcessResult result = Run(Args(true), terminal);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
}

TEST_F(CliProgress, ShowsNothingWhenStandardErrorIsNoTerminal) {
    const TProcessResult result = Run(Args(false));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ParseRecords(result.Out).size(), 20u);
}

} // namespace
} // namespace cli_test
