// The journal of --apply for real: what the tool writes and when it syncs (strace), what a kill
// leaves, and the refusal to rename anything where the journal cannot be written (a read-only
// mount and a full tmpfs in a mount namespace of the tool's own).

#include "Version.h"
#include "cli/CliFaultFixture.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

namespace cli_test {
namespace {

using morwick::journal::Outcome;

class CliJournal : public CliFaultFixture {
protected:
    // count files n0.txt ... in the data folder, and the arguments that rename each to x....
    std::vector<std::string> makeFiles(int count) {
        for (int i = 0; i < count; ++i)
            make("n" + std::to_string(i) + ".txt");
        return {data(), "--replace", "n", "x", "--apply"};
    }

    std::vector<morwick::journal::BatchSummary> batches() const {
        return morwick::journal::listBatches(journal());
    }

    static int countLines(const std::string& path, const std::string& start) {
        std::ifstream in(path);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.find(start) != std::string::npos;
        return count;
    }
};

TEST_F(CliJournal, AnApplyWritesOneEndedBatch) {
    make("a.txt");
    make("b.txt");
    make("x.txt");
    const ProcessResult result =
        run({data(), "--replace", "a", "x", "--replace", "b", "c", "--apply"});
    EXPECT_EQ(result.exitCode, 1) << result.err; // a.txt cannot become x.txt
    const auto list = batches();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].ended);
    EXPECT_EQ(list[0].kind, morwick::journal::BatchKind::Apply);
    const auto batch = morwick::journal::readBatch(list[0].path);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->header.program, MORWICK_VERSION);
    ASSERT_EQ(batch->plan.size(), 2u);
    ASSERT_EQ(batch->outcomes.size(), 2u);
    // In the list's order, which is the folder's.
    std::map<std::string, std::pair<std::string, Outcome>> byOld;
    for (const Outcome& outcome : batch->outcomes)
        byOld[batch->plan[outcome.index].oldName] = {batch->plan[outcome.index].newName, outcome};
    EXPECT_EQ(byOld["a.txt"].first, "x.txt");
    EXPECT_EQ(byOld["a.txt"].second.type, Outcome::Type::Failed);
    EXPECT_EQ(byOld["b.txt"].first, "c.txt");
    EXPECT_EQ(byOld["b.txt"].second.type, Outcome::Type::Renamed);
    EXPECT_EQ(batch->plan[0].folder, std::filesystem::canonical(data()).string() + "/");
}

// The plan is synced once with its folder before the first rename, the end once more: three
// syncs however many files, none per entry.
TEST_F(CliJournal, SyncsThreeTimesPerBatch) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const std::string trace = root() + "trace";
    const std::vector<std::string> args = makeFiles(700);
    const ProcessResult result = runCliUnder(
        underStrace({"-e", "trace=fsync,fdatasync,sync_file_range,renameat2"}, {}, trace), args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(countLines(trace, "renameat2("), 700);
    EXPECT_EQ(countLines(trace, "fsync("), 3);
    EXPECT_EQ(countLines(trace, "fdatasync("), 0);
    EXPECT_EQ(countLines(trace, "sync_file_range("), 0);
    // The first sync comes before the first rename.
    std::ifstream in(trace);
    std::string first;
    for (std::string line; first.empty() && std::getline(in, line);)
        if (line.find("fsync(") != std::string::npos ||
            line.find("renameat2(") != std::string::npos)
            first = line;
    EXPECT_NE(first.find("fsync("), std::string::npos) << first;
}

// Killed just before its 400th rename: the batch reads as unfinished with its whole plan and
// the outcomes written out before the kill, which are true of the disk.
TEST_F(CliJournal, AKilledRunLeavesAnUnfinishedBatchWithTheFlushedOutcomes) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const std::vector<std::string> args = makeFiles(600);
    const ProcessResult result =
        runCliUnder(underStrace({"-e", "inject=renameat2:signal=SIGKILL:when=400"}, {}), args);
    ASSERT_TRUE(killedBy(result, SIGKILL)) << result.exitCode << " " << result.err;
    const auto list = batches();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].ended);
    const auto batch = morwick::journal::readBatch(list[0].path);
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->planComplete);
    EXPECT_EQ(batch->plan.size(), 600u);
    // 399 renames were made; the outcomes reach the file in blocks.
    ASSERT_EQ(batch->outcomes.size(), morwick::journal::BatchWriter::OutcomeFlush);
    for (const Outcome& outcome : batch->outcomes) {
        ASSERT_EQ(outcome.type, Outcome::Type::Renamed);
        const auto& entry = batch->plan[outcome.index];
        EXPECT_TRUE(std::filesystem::exists(entry.folder + entry.newName)) << entry.newName;
        EXPECT_FALSE(std::filesystem::exists(entry.folder + entry.oldName)) << entry.oldName;
    }
}

TEST_F(CliJournal, AResolvedApplyIsJournalledAndRefusedAlike) {
    // The replaces in turn swap a.txt and b.txt.
    const std::vector<std::string> args = {data(), "--replace", "a", "c", "--replace", "b",
                                           "a",    "--replace", "c", "b", "--apply",   "--resolve"};
    make("a.txt", "first");
    make("b.txt", "second");
    std::ofstream(state()) << "a file where the folder should be";
    const FolderState before = folderState(data());
    const ProcessResult refused = run(args);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(folderState(data()), before);
    EXPECT_EQ(refused.err,
              "morwick-cli: cannot write the journal: " + journal() + ": Not a directory\n");

    std::filesystem::remove(state());
    const ProcessResult applied = run(args);
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    const auto list = batches();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, morwick::journal::BatchKind::Resolved);
    EXPECT_TRUE(list[0].ended);
    EXPECT_EQ(list[0].renamed, 2u);
    FolderState swapped = before;
    std::swap(swapped.at("a.txt"), swapped.at("b.txt"));
    EXPECT_EQ(folderState(data()), swapped);
    // Each record tells the name its file had before the run.
    std::map<std::string, std::string> beforeOf;
    for (const Record& record : parseRecords(applied.out))
        beforeOf[record.original] = record.before;
    EXPECT_EQ(beforeOf,
              (std::map<std::string, std::string>{{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}));
}

struct Refusal {
    const char* title;
    const char* script; // prepares "$1", the state folder, then runs the rest
    const char* reason;
};

const Refusal Refusals[] = {
    {"ReadOnly",
     "d=$1; shift; mount --bind \"$d\" \"$d\" && mount -o remount,ro,bind \"$d\" \"$d\" || "
     "exit 97; exec \"$@\"",
     ": Read-only file system"},
    {"Full",
     "d=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 97; mkdir \"$d/journal\"; "
     "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null; "
     "if dd if=/dev/zero of=\"$d/probe\" bs=1 count=1 2>/dev/null; then exit 98; fi; "
     "exec \"$@\"",
     ": No space left on device"},
};

class CliJournalRefused : public CliJournal, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CliJournalRefused, RenamesNothingAndSaysWhy) {
    if (const std::string lack = mountNamespaceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    std::filesystem::create_directories(state());
    const std::vector<std::string> args = makeFiles(3);
    const FolderState before = folderState(data());
    const ProcessResult result =
        runCliUnder(inMountNamespace(GetParam().script, {state()}, {}), args);
    ASSERT_NE(result.exitCode, 97) << "could not set up the mount: " << result.err;
    ASSERT_NE(result.exitCode, 98) << "the tmpfs did not fill up";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(folderState(data()), before);
    const std::vector<std::string> errLines = lines(result.err);
    ASSERT_EQ(errLines.size(), 1u) << result.err;
    EXPECT_TRUE(errLines[0].starts_with("morwick-cli: cannot write the journal: " + journal()))
        << errLines[0];
    EXPECT_TRUE(errLines[0].ends_with(GetParam().reason)) << errLines[0];
    // The list is written as the replace left it.
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 3u);
    for (const Record& record : records)
        EXPECT_EQ(record.report, "1 replace(s) made") << record.original;
}

INSTANTIATE_TEST_SUITE_P(apply, CliJournalRefused, ::testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace cli_test
