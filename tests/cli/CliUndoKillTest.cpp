// A kill at every rename of an apply (SIGKILL from strace just before the k-th call, for each
// k), then morwick-cli --undo: the folder is exactly as it began, name by name, byte by byte and
// inode by inode, also where the kill came between the link and the unlink of a rename.

#include "cli/CliFaultFixture.h"
#include "journal/BatchReader.h"

#include <csignal>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace cli_test {
namespace {

struct KillWay {
    const char* title;
    std::string calls;                      // the system calls counted for the kill
    std::vector<std::string> straceOptions; // the faults besides the kill
};

const KillWay KillWays[] = {
    {"BeforeRename", "renameat2", {}},
    // Where the file system lacks RENAME_NOREPLACE: a link to the new name, then the unlink.
    {"BeforeLink", "linkat", {"-e", "inject=renameat2:error=EINVAL"}},
    {"BeforeUnlink", "?unlink,unlinkat", {"-e", "inject=renameat2:error=EINVAL"}},
};

void PrintTo(const KillWay& way, std::ostream* out) {
    *out << way.title;
}

class CliUndoAfterKill : public CliFaultFixture, public ::testing::WithParamInterface<KillWay> {
protected:
    void SetUp() override {
        if (const std::string lack = straceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        if (GetParam().calls.find("unlink") != std::string::npos)
            if (const std::string lack = unlinkKillLack(); !lack.empty())
                GTEST_SKIP() << lack;
    }

    // The tool under strace with the way's faults, killed before call when of its kind; a run
    // that makes fewer such calls ends of itself.
    ProcessResult applyKilledAt(const KillWay& way, int when,
                                const std::vector<std::string>& args) {
        std::vector<std::string> options = way.straceOptions;
        options.emplace_back("-e");
        options.push_back("inject=" + way.calls + ":signal=SIGKILL:when=" + std::to_string(when));
        return runCliUnder(underStrace(options, {}), args);
    }

    void startAfresh(const std::vector<Item>& items) {
        remakeItems(items);
        std::filesystem::remove_all(state());
    }
};

// Five renames, one in a folder below, and one refused because its new name is taken.
const std::vector<Item> PlainItems = {{"n0.txt"},     {"n1.txt"}, {"n2.txt"}, {"sub/"},
                                      {"sub/n3.txt"}, {"n4.txt"}, {"n9.txt"}, {"x9.txt"}};

TEST_P(CliUndoAfterKill, PlainApplyGivesTheStartingFolderBack) {
    const std::vector<std::string> args = {"-r", data(), "--replace", "n", "x", "--apply"};
    int kills = 0;
    for (int when = 1;; ++when) {
        SCOPED_TRACE("killed before call " + std::to_string(when) + " of " + GetParam().calls);
        startAfresh(PlainItems);
        const FolderState before = folderState(data());
        const std::map<std::string, ino_t> inodes = inodesBelow(data());
        const ProcessResult applied = applyKilledAt(GetParam(), when, args);
        if (!killedBy(applied, SIGKILL)) {
            // Past the last call: the run ended of itself, the one refused rename aside.
            ASSERT_EQ(applied.exitCode, 1) << applied.err;
            break;
        }
        ++kills;
        const auto batches = morwick::journal::listBatches(journal());
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_FALSE(batches[0].ended);
        const ProcessResult undone = run({"--undo"});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        EXPECT_NE(undone.err.find("batch " + batches[0].id + " was cut short"), std::string::npos)
            << undone.err;
        EXPECT_EQ(folderState(data()), before);
        EXPECT_EQ(inodesBelow(data()), inodes);
        for (const Record& record : parseRecords(undone.out))
            EXPECT_EQ(record.report, "Renamed back") << record.before;
    }
    // Every call of the batch had its kill: six links or renames (the refused one too), five
    // unlinks.
    EXPECT_EQ(kills, GetParam().calls == "linkat" || GetParam().calls == "renameat2" ? 6 : 5);
}

// The cycle a to b, b to c, c to a, the swap x and y, the chain p to q, q to r, given round by
// round by search and replace on the names without their extension.
const std::vector<Item> ResolvedItems = {{"a.dat"}, {"b.dat"}, {"c.dat"}, {"x.dat"},
                                         {"y.dat"}, {"p.dat"}, {"q.dat"}};
const std::vector<std::string> ResolvedRounds = {
    "--replace", "a",        "9", "--replace", "c", "a", "--replace", "b", "c",
    "--replace", "9",        "b", "--replace", "x", "8", "--replace", "y", "x",
    "--replace", "8",        "y", "--replace", "q", "r", "--replace", "p", "q",
    "--apply",   "--resolve"};
// The cycle through a temporary name (four renames), the swap too (three), the chain (two).
constexpr int ResolvedRenames = 9;

TEST_P(CliUndoAfterKill, ResolvedApplyGivesTheStartingFolderBack) {
    std::vector<std::string> args = {data()};
    args.insert(args.end(), ResolvedRounds.begin(), ResolvedRounds.end());
    int kills = 0;
    for (int when = 1;; ++when) {
        SCOPED_TRACE("killed before call " + std::to_string(when) + " of " + GetParam().calls);
        startAfresh(ResolvedItems);
        const FolderState before = folderState(data());
        const std::map<std::string, ino_t> inodes = inodesBelow(data());
        const ProcessResult applied = applyKilledAt(GetParam(), when, args);
        if (!killedBy(applied, SIGKILL)) {
            ASSERT_EQ(applied.exitCode, 0) << applied.err;
            // The batch went through whole: it is taken back as well.
            ASSERT_EQ(run({"--undo"}).exitCode, 0);
            EXPECT_EQ(folderState(data()), before);
            EXPECT_EQ(inodesBelow(data()), inodes);
            break;
        }
        ++kills;
        const auto batches = morwick::journal::listBatches(journal());
        ASSERT_EQ(batches.size(), 1u);
        ASSERT_FALSE(batches[0].ended);
        ASSERT_EQ(batches[0].kind, morwick::journal::BatchKind::Resolved);
        const ProcessResult undone = run({"--undo"});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        EXPECT_EQ(folderState(data()), before);
        EXPECT_EQ(inodesBelow(data()), inodes);
        for (const Record& record : parseRecords(undone.out))
            EXPECT_EQ(record.report, "Renamed back") << record.before;
    }
    EXPECT_EQ(kills, ResolvedRenames);
}

// The undo itself killed before each of its renames: undoing that undo gives the applied state
// back, and the batch, applied again as far as the journal goes, is then undone whole.
TEST_P(CliUndoAfterKill, AnUndoCutShortIsFinishedByUndoingItThenItsBatch) {
    const std::vector<std::string> args = {"-r", data(), "--replace", "n", "x", "--apply"};
    int kills = 0;
    for (int when = 1;; ++when) {
        SCOPED_TRACE("undo killed before call " + std::to_string(when) + " of " + GetParam().calls);
        startAfresh(PlainItems);
        const FolderState before = folderState(data());
        const std::map<std::string, ino_t> inodes = inodesBelow(data());
        ASSERT_EQ(run(args).exitCode, 1); // the one refused rename
        const FolderState applied = folderState(data());
        const std::string batchId = morwick::journal::listBatches(journal()).at(0).id;
        std::vector<std::string> options = GetParam().straceOptions;
        options.emplace_back("-e");
        options.push_back("inject=" + GetParam().calls +
                          ":signal=SIGKILL:when=" + std::to_string(when));
        const ProcessResult killed = runCliUnder(underStrace(options, {}), {"--undo"});
        if (!killedBy(killed, SIGKILL)) {
            ASSERT_EQ(killed.exitCode, 0) << killed.err;
            EXPECT_EQ(folderState(data()), before);
            break;
        }
        ++kills;
        const auto batches = morwick::journal::listBatches(journal());
        ASSERT_EQ(batches.size(), 2u);
        ASSERT_EQ(batches[0].kind, morwick::journal::BatchKind::Undo);
        ASSERT_FALSE(batches[0].ended);
        const ProcessResult redone = run({"--undo", batches[0].id});
        EXPECT_EQ(redone.exitCode, 0) << redone.err;
        EXPECT_EQ(folderState(data()), applied);
        const ProcessResult undone = run({"--undo", batchId});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        EXPECT_EQ(folderState(data()), before);
        EXPECT_EQ(inodesBelow(data()), inodes);
    }
    // Five files moved back, by as many renames, links or unlinks.
    EXPECT_EQ(kills, 5);
}

INSTANTIATE_TEST_SUITE_P(undo, CliUndoAfterKill, ::testing::ValuesIn(KillWays),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace cli_test
