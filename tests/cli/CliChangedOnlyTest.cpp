// --changed-only: of a large list only the entries worth a look are written, in list order:
// a new name, a file the run moved, or what a search found; the rest of the run is as without it.

#include "cli/CliFixture.h"
#include "cli/JsonRecords.h"

namespace cli_test {
namespace {

struct ChangedCase {
    const char* title;
    std::vector<std::string> files;
    std::vector<std::string> args; // after the folder
    std::set<std::string> written; // by original name
    std::set<std::string> onDisk;  // afterwards
};

const ChangedCase ChangedCases[] = {
    // Every entry reports "Changed case"; only one name differs.
    {"CaseChangesOneName", {"a.txt", "B.txt"}, {"--case", "upper"}, {"a.txt"}, {"a.txt", "B.txt"}},
    {"ReplaceInOne", {"a1.txt", "b.txt"}, {"--replace", "1", "2"}, {"a1.txt"}, {"a1.txt", "b.txt"}},
    {"ReplaceByTheSameText", {"a.txt"}, {"--replace", "a", "a"}, {}, {"a.txt"}},
    {"FindReportsWhatItFound",
     {"a1.txt", "b.txt"},
     {"--find", "1"},
     {"a1.txt"},
     {"a1.txt", "b.txt"}},
    {"DuplicatesReportsTheMembers",
     {"x.txt", "X.TXT", "y.txt"},
     {"--duplicates"},
     {"x.txt", "X.TXT"},
     {"x.txt", "X.TXT", "y.txt"}},
    // A search before a change counts for nothing: the names tell.
    {"FindThenReplace",
     {"a1.txt", "a.txt"},
     {"--find", "a", "--replace", "1", "2"},
     {"a1.txt"},
     {"a1.txt", "a.txt"}},
    // Renamed: the name on disk is new, the before field the old one.
    {"ApplyWritesTheRenamed",
     {"a.txt", "B.txt"},
     {"--case", "upper", "--apply"},
     {"A.txt"},
     {"A.txt", "B.txt"}},
    {"ApplyWritesTheFailed",
     {"a.txt", "b.txt"},
     {"--replace", "a", "b", "--apply"},
     {"a.txt"},
     {"a.txt", "b.txt"}},
    {"CheckWritesTheWillBeRenamed",
     {"a.txt", "B.txt"},
     {"--case", "upper", "--check"},
     {"a.txt"},
     {"a.txt", "B.txt"}},
    {"NothingChanges", {"a.txt", "b.txt"}, {"--case", "lower"}, {}, {"a.txt", "b.txt"}},
};

void PrintTo(const ChangedCase& c, std::ostream* out) {
    *out << c.title;
}

class CliChangedOnly : public CliFixture, public ::testing::WithParamInterface<ChangedCase> {
protected:
    std::vector<std::string> argsWith(const char* output) {
        for (const std::string& file : GetParam().files)
            make(file);
        std::vector<std::string> args{data()};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        args.emplace_back("--changed-only");
        if (output)
            args.emplace_back(output);
        return args;
    }
    void expectWritten(const std::vector<Record>& records) {
        std::set<std::string> written;
        for (const Record& record : records)
            written.insert(record.original);
        EXPECT_EQ(written, GetParam().written);
        EXPECT_EQ(records.size(), GetParam().written.size());
        EXPECT_EQ(namesIn(data()), GetParam().onDisk);
    }
};

TEST_P(CliChangedOnly, WritesOnlyTheEntriesWorthALookInLines) {
    const ProcessResult result = run(argsWith(nullptr));
    EXPECT_LE(result.exitCode, 1) << result.err;
    expectWritten(parseRecords(result.out));
}

TEST_P(CliChangedOnly, WritesOnlyTheEntriesWorthALookInJson) {
    const ProcessResult result = run(argsWith("--json"));
    EXPECT_LE(result.exitCode, 1) << result.err;
    expectWritten(parseJsonRecords(result.out));
}

INSTANTIATE_TEST_SUITE_P(runs, CliChangedOnly, ::testing::ValuesIn(ChangedCases),
                         [](const auto& info) { return std::string(info.param.title); });

using CliChangedOnlyRun = CliFixture;

// The summary still counts the whole list, and the exit status is the run's.
TEST_F(CliChangedOnlyRun, TheSummaryAndTheExitStatusStillCountEveryEntry) {
    make("a.txt");
    make("b.txt");
    make("c.txt");
    const ProcessResult result =
        run({data(), "--replace", "a", "b", "--apply", "--changed-only", "--summary"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(parseRecords(result.out).size(), 1u);
    EXPECT_NE(result.err.find("0 renamed, 2 unchanged, 1 failed"), std::string::npos) << result.err;
}

} // namespace
} // namespace cli_test
