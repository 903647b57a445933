// --apply --resolve: chains, swaps and cycles of names go through, and a kill before any of its
// renames leaves every file under its old, its new or a temporary name with its bytes intact.

#include "cli/CliFaultFixture.h"

#include <csignal>

namespace cli_test {
namespace {

// Names given round by search and replace on the names without their extension: the cycle
// a to b, b to c, c to a, and the chain p to q, q to r.
const std::vector<std::string> Rounds = {"--replace", "a", "X", "--replace", "c", "a",
                                         "--replace", "b", "c", "--replace", "X", "b",
                                         "--replace", "q", "r", "--replace", "p", "q"};
const std::vector<std::string> Files = {"a.dat", "b.dat", "c.dat", "p.dat", "q.dat"};
// Each file: its old name and its new one.
const std::map<std::string, std::string> Wanted = {{"a.dat", "b.dat"},
                                                   {"b.dat", "c.dat"},
                                                   {"c.dat", "a.dat"},
                                                   {"p.dat", "q.dat"},
                                                   {"q.dat", "r.dat"}};
// Four renames turn the cycle (one through a temporary name), two go down the chain.
constexpr int Renames = 6;

class CliResolve : public CliFaultFixture {
protected:
    void SetUp() override {
        for (const std::string& name : Files)
            makeItems({{name}});
    }
    std::vector<std::string> args(bool resolve) const {
        std::vector<std::string> theArgs{data()};
        theArgs.insert(theArgs.end(), Rounds.begin(), Rounds.end());
        theArgs.emplace_back("--apply");
        if (resolve)
            theArgs.emplace_back("--resolve");
        return theArgs;
    }
};

TEST_F(CliResolve, CycleAndChainGoThrough) {
    const ProcessResult result = runCliGuarded(args(true));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    FolderState expected;
    for (const auto& [oldName, newName] : Wanted)
        expected[newName] = fileDescription(bytesOf(oldName));
    EXPECT_EQ(folderState(data()), expected);
    for (const Record& record : parseRecords(result.out))
        EXPECT_EQ(record.report, "Renamed successfully") << record.original;
}

TEST_F(CliResolve, SwapGoesThrough) {
    remakeItems({{"x.dat"}, {"y.dat"}});
    const ProcessResult result =
        runCliGuarded({data(), "--replace", "x", "T", "--replace", "y", "x", "--replace", "T", "y",
                       "--apply", "--resolve"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folderState(data()), (FolderState{{"x.dat", fileDescription(bytesOf("y.dat"))},
                                                {"y.dat", fileDescription(bytesOf("x.dat"))}}));
}

TEST_F(CliResolve, PlainApplyStillRefusesTheTakenNames) {
    const ProcessResult result = runCliGuarded(args(false));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("File allready exists"), std::string::npos) << result.out;
}

TEST_F(CliResolve, ResolveWithoutApplyIsAUsageError) {
    std::vector<std::string> theArgs = args(true);
    theArgs.erase(std::find(theArgs.begin(), theArgs.end(), "--apply"));
    const ProcessResult result = runCliGuarded(theArgs);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("'--resolve'"), std::string::npos) << result.err;
    EXPECT_EQ(namesIn(data()), std::set<std::string>(Files.begin(), Files.end()));
}

TEST_F(CliResolve, HelpNamesTheOption) {
    const ProcessResult result = runCliGuarded({"--help"});
    EXPECT_NE(result.out.find("--resolve"), std::string::npos);
}

TEST_F(CliResolve, KillBeforeAnyRenameLosesNoFile) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    for (int when = 1; when <= Renames; ++when) {
        SCOPED_TRACE("killed before rename " + std::to_string(when));
        remakeItems({});
        SetUp();
        const ProcessResult result = runCliUnder(
            underStrace({"-e", "inject=renameat2:signal=SIGKILL:when=" + std::to_string(when)}, {}),
            args(true));
        ASSERT_TRUE(killedBy(result, SIGKILL)) << result.exitCode << " " << result.err;
        // Every file once, under its old, its new or a temporary name of its old one.
        const FolderState after = tempMarked(folderState(data()));
        ASSERT_EQ(after.size(), Files.size());
        for (const auto& [oldName, newName] : Wanted) {
            const std::string bytes = fileDescription(bytesOf(oldName));
            int found = 0;
            for (const std::string& name : {oldName, newName, oldName + TempMark})
                found += after.count(name) && after.at(name) == bytes;
            EXPECT_EQ(found, 1) << oldName;
        }
    }
}

} // namespace
} // namespace cli_test
