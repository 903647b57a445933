// --summary ends standard error with one line of counts: renamed, unchanged, failed, and of the
// failed those the run left under a temporary name.

#include "cli/BeforeFixture.h"

namespace cli_test {
namespace {

struct SummaryCase {
    const char* title;
    std::vector<std::string> faults; // strace options; none for a run without strace
    std::vector<std::string> more;   // after the batch's operations
    int exitCode;
    const char* line;
};

const SummaryCase SummaryCases[] = {
    {"Apply",
     {},
     {"--apply"},
     1,
     "morwick-cli: 4 renamed, 2 unchanged, 2 failed, 0 left under a temporary name"},
    // The case-only rename's second move fails and the way back works: failed, under its name.
    {"SecondMoveFails",
     {"-e", "inject=renameat2:error=EIO:when=2"},
     {"--apply"},
     1,
     "morwick-cli: 3 renamed, 2 unchanged, 3 failed, 0 left under a temporary name"},
    // The way back fails too: the file stays under its temporary name.
    {"LeftUnderTemporaryName",
     {"-e", "inject=renameat2:error=EIO:when=2..3"},
     {"--apply"},
     1,
     "morwick-cli: 3 renamed, 2 unchanged, 3 failed, 1 left under a temporary name"},
    {"AsJson",
     {},
     {"--apply", "--json"},
     1,
     "morwick-cli: 4 renamed, 2 unchanged, 2 failed, 0 left under a temporary name"},
    // A preview renames nothing.
    {"Preview",
     {},
     {},
     0,
     "morwick-cli: 0 renamed, 0 unchanged, 0 failed, 0 left under a temporary name"},
};

void PrintTo(const SummaryCase& summaryCase, std::ostream* out) {
    *out << summaryCase.title;
}

class CliSummary : public BeforeFixture, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(CliSummary, TheLastLineOfStandardErrorCountsTheOutcomes) {
    const SummaryCase& summaryCase = GetParam();
    if (const std::string lack = summaryCase.faults.empty() ? "" : straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    makeBatch();
    std::vector<std::string> wrapper = caseBlind({});
    if (!summaryCase.faults.empty()) {
        wrapper = summaryCase.faults;
        const std::vector<std::string> shim = caseBlindUnderStrace();
        wrapper.insert(wrapper.end(), shim.begin(), shim.end());
        wrapper = underStrace(wrapper, {});
    }
    std::vector<std::string> more = summaryCase.more;
    more.emplace_back("--summary");
    const ProcessResult result = runCliUnder(wrapper, batchArgs(more));
    EXPECT_EQ(result.exitCode, summaryCase.exitCode) << result.err;
    const std::vector<std::string> errLines = lines(result.err);
    ASSERT_FALSE(errLines.empty());
    EXPECT_EQ(errLines.back(), summaryCase.line) << result.err;
    EXPECT_EQ(occurrences(result.err, " left under a temporary name"), 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliSummary, ::testing::ValuesIn(SummaryCases),
                         [](const auto& info) { return std::string(info.param.title); });

class CliNoSummary : public BeforeFixture {};

TEST_F(CliNoSummary, NoCountsAreWritten) {
    makeBatch();
    const ProcessResult result = runCliGuarded(batchArgs());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.err.find(" renamed, "), std::string::npos) << result.err;
    // The reasons alone: none of them here.
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace cli_test
