// A rename that a kill left between the link to the new name and the unlink of the old: the
// file is under both names. The next --apply of that rename removes the old name, but only where
// a batch cut short planned exactly it for exactly that file; any other file of the new name is
// never touched.

#include "cli/CliFaultFixture.h"
#include "journal/BatchWriter.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cli_test {
namespace {

struct HalfRename {
    const char* title;
    bool linked;               // q.txt a second name of p.txt's file, else a copy of its bytes
    bool journalled;           // a batch has the rename p.txt -> q.txt for p.txt's file
    bool ended;                // that batch ended
    const char* journalledNew; // the new name the batch planned
    int inodeOffset;           // added to the inode journalled
    bool finished;             // the apply removes p.txt and reports the rename done
};

const HalfRename HalfRenames[] = {
    {"LeftByAKill", true, true, false, "q.txt", 0, true},
    {"UsersOwnLink", true, false, false, "q.txt", 0, false},
    {"BatchEnded", true, true, true, "q.txt", 0, false},
    {"OtherFileUnderTheNewName", false, true, false, "q.txt", 0, false},
    {"OtherRenamePlanned", true, true, false, "r.txt", 0, false},
    {"OtherFileJournalled", true, true, false, "q.txt", 1, false},
};

void PrintTo(const HalfRename& c, std::ostream* out) {
    *out << c.title;
}

class CliHalfRename : public CliFaultFixture, public ::testing::WithParamInterface<HalfRename> {};

TEST_P(CliHalfRename, IsFinishedOnlyWhereTheJournalPlannedIt) {
    const HalfRename& c = GetParam();
    const std::string bytes = bytesOf("p.txt");
    make("p.txt", bytes);
    if (c.linked)
        ASSERT_EQ(link((data() + "p.txt").c_str(), (data() + "q.txt").c_str()), 0);
    else
        make("q.txt", bytes);
    struct stat old {};
    ASSERT_EQ(lstat((data() + "p.txt").c_str(), &old), 0);
    if (c.journalled) {
        morwick::journal::BatchWriter writer;
        ASSERT_TRUE(writer.open(journal(), {})) << writer.error();
        const std::string folder = std::filesystem::canonical(data()).string() + "/";
        ASSERT_TRUE(
            writer.begin({{folder, "p.txt", c.journalledNew, static_cast<std::uint64_t>(old.st_dev),
                           static_cast<std::uint64_t>(old.st_ino) +
                               static_cast<std::uint64_t>(c.inodeOffset)}}));
        if (c.ended) {
            ASSERT_TRUE(writer.end());
        }
    }
    const ProcessResult result = run({data() + "p.txt", "--replace", "p", "q", "--apply"});
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), 1u) << result.out;
    struct stat now {};
    ASSERT_EQ(lstat((data() + "q.txt").c_str(), &now), 0);
    EXPECT_EQ(testing_support::readFile(data() + "q.txt"), bytes);
    if (c.finished) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(records[0].report, "Renamed successfully");
        EXPECT_EQ(records[0].original, "q.txt");
        EXPECT_EQ(records[0].before, "p.txt");
        EXPECT_EQ(namesIn(data()), (std::set<std::string>{"q.txt"}));
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_nlink, 1u);
        return;
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(records[0].report, "File allready exists");
    EXPECT_EQ(records[0].original, "p.txt");
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"p.txt", "q.txt"}));
    EXPECT_EQ(testing_support::readFile(data() + "p.txt"), bytes);
    EXPECT_EQ(now.st_nlink, c.linked ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(apply, CliHalfRename, ::testing::ValuesIn(HalfRenames),
                         [](const auto& info) { return std::string(info.param.title); });

class CliHalfRenameKill : public CliFaultFixture {};

// Killed between each link and its unlink in turn: the same apply run again finishes the batch.
TEST_F(CliHalfRenameKill, AnApplyKilledBeforeAnUnlinkIsFinishedByTheNextOne) {
    for (const std::string& lack : {straceLack(), unlinkKillLack()})
        if (!lack.empty())
            GTEST_SKIP() << lack;
    const std::vector<std::string> args = {data(), "--replace", "n", "x", "--apply"};
    const std::vector<Item> items = {{"n0.txt"}, {"n1.txt"}, {"n2.txt"}};
    for (int when = 1; when <= 3; ++when) {
        SCOPED_TRACE("killed before unlink " + std::to_string(when));
        remakeItems(items);
        std::filesystem::remove_all(state());
        const ProcessResult killed = runCliUnder(
            underStrace({"-e", "inject=renameat2:error=EINVAL", "-e",
                         "inject=?unlink,unlinkat:signal=SIGKILL:when=" + std::to_string(when)},
                        {}),
            args);
        ASSERT_TRUE(killedBy(killed, SIGKILL)) << killed.err;
        // The folder's order is the list's: the file left under both names is found by them.
        std::string half;
        for (const std::string& name : namesIn(data()))
            if (name[0] == 'n' && namesIn(data()).count("x" + name.substr(1)) != 0)
                half = name;
        ASSERT_FALSE(half.empty());
        const ProcessResult again = run(args);
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_NE(again.err.find("was cut short"), std::string::npos) << again.err;
        FolderState wanted;
        for (const char* name : {"x0.txt", "x1.txt", "x2.txt"})
            wanted[name] = fileDescription(bytesOf("n" + std::string(name).substr(1)));
        EXPECT_EQ(folderState(data()), wanted);
        for (const Record& record : parseRecords(again.out)) {
            if (record.before == half) {
                EXPECT_EQ(record.report, "Renamed successfully");
            }
        }
    }
}

} // namespace
} // namespace cli_test
