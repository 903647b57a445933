// A kill in the middle of an apply that renames many folders side by side: every file is under
// its old or its new name with its bytes, and --undo gives the exact starting tree back.

#include "cli/CliFaultFixture.h"
#include "journal/BatchReader.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace cli_test {
namespace {

// Enough entries for the threads, of which the names with a 6 are renamed: few renames, so
// that the tool under strace stays quick.
constexpr int Folders = 30, PerFolder = 70;

std::string folderName(int f) {
    return "d" + std::to_string(10 + f) + "/";
}
std::string fileName(int i) {
    return "f" + std::to_string(1000 + i) + ".txt";
}
std::string wantedName(int i) {
    std::string name = fileName(i);
    std::replace(name.begin(), name.end(), '6', 'x');
    return name;
}

struct KillCase {
    const char* title;
    std::vector<std::string> extra; // after --apply
    std::vector<int> kills;         // before the n-th rename of a thread; a tool traced takes long
};

const KillCase KillCases[] = {{"Plain", {}, {2, 9}}, {"Resolved", {"--resolve"}, {5}}};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.title;
}

class CliParallelKill : public CliFaultFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        if (const std::string lack = straceLack(); !lack.empty())
            GTEST_SKIP() << lack;
    }

    void makeTree() {
        std::vector<Item> items;
        for (int f = 0; f < Folders; ++f)
            for (int i = 0; i < PerFolder; ++i)
                items.emplace_back(folderName(f) + fileName(i));
        remakeItems(items);
        std::filesystem::remove_all(state());
    }

    // Each file once, under its old or its new name, with its own bytes.
    void expectEveryFileOnce(const FolderState& state) const {
        std::size_t files = 0;
        for (int f = 0; f < Folders; ++f) {
            for (int i = 0; i < PerFolder; ++i) {
                const std::string old = folderName(f) + fileName(i);
                const auto oldAt = state.find(old);
                const auto newAt = state.find(folderName(f) + wantedName(i));
                const bool underOld = oldAt != state.end(), underNew = newAt != state.end();
                if (fileName(i) == wantedName(i))
                    EXPECT_TRUE(underOld) << old;
                else
                    EXPECT_NE(underOld, underNew) << old;
                const auto at = underOld ? oldAt : newAt;
                if (at != state.end()) {
                    EXPECT_EQ(at->second, fileDescription(bytesOf(old))) << old;
                }
                ++files;
            }
        }
        EXPECT_EQ(state.size(), files + Folders);
    }
};

TEST_P(CliParallelKill, LeavesEveryFileAndUndoGivesTheTreeBack) {
    std::vector<std::string> args = {"-r", "--quiet", data(), "--replace", "6", "x", "--apply"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    for (const int when : GetParam().kills) {
        SCOPED_TRACE("killed before rename " + std::to_string(when) + " of a thread");
        makeTree();
        const FolderState before = folderState(data());
        const std::map<std::string, ino_t> inodes = inodesBelow(data());
        const ProcessResult applied = runCliUnder(
            underStrace({"-e", "inject=renameat2:signal=SIGKILL:when=" + std::to_string(when)}, {}),
            args);
        if (killedBy(applied, SIGKILL)) {
            expectEveryFileOnce(folderState(data()));
            const auto batches = morwick::journal::listBatches(journal());
            ASSERT_EQ(batches.size(), 1u);
            EXPECT_FALSE(batches[0].ended);
        } else {
            ASSERT_EQ(applied.exitCode, 0) << applied.err;
        }
        const ProcessResult undone = run({"--quiet", "--undo"});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        EXPECT_EQ(folderState(data()), before);
        EXPECT_EQ(inodesBelow(data()), inodes);
    }
}

INSTANTIATE_TEST_SUITE_P(apply, CliParallelKill, ::testing::ValuesIn(KillCases),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace cli_test
