// Writing the program's own files and the user's files where the file system refuses: full
// (a tiny tmpfs filled up, ENOSPC), mounted read-only (EROFS), or not the user's (EACCES, as uid
// 65534). Every write reports its failure, the old file stays byte for byte, and no temporary
// file is left beside it.

#include "platform/FileContents.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"
#include "support/FolderSnapshot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::Snapshot;
using testing_support::TChildOutcome;
using testing_support::TSnapshot;

namespace {

enum class TWriteFault { FullFileSystem, ReadOnlyMount, Permissions };

const char* FaultName(TWriteFault fault) {
    switch (fault) {
    case TWriteFault::FullFileSystem:
        return "FullFileSystem";
    case TWriteFault::ReadOnlyMount:
        return "ReadOnlyMount";
    case TWriteFault::Permissions:
        return "Permissions";
    }
    return "";
}

// Old contents with bytes of every kind, and new contents longer than any slack in a block.
const std::string OldContents = testing_support::Numbered(1000);
const std::string NewContents(20000, 'n');

// The files a write may meet, made in folder (ending in "/").
void MakeFiles(const std::string& folder) {
    testing_support::WriteFile(folder + "Options.ini", OldContents);
    testing_support::WriteFile(folder + "notes.txt", OldContents);
    if (symlink("notes.txt", (folder + "link to notes").c_str()) != 0)
        throw std::runtime_error("symlink failed");
}

// Each write with its result as a number: ReplaceOwnFile gives 1 or 0, WriteUserFile its
// TWriteFileResult.
std::vector<std::string> WriteEverything(const std::string& folder) {
    const auto user = [&](const char* name) {
        return std::string(name) + " " +
               std::to_string(static_cast<int>(WriteUserFile(folder + name, NewContents)));
    };
    const auto own = [&](const char* name) {
        return std::string(name) + " " +
               std::to_string(static_cast<int>(ReplaceOwnFile(folder + name, NewContents)));
    };
    return {own("Options.ini"), own("new.ini"), user("notes.txt"), user("link to notes"),
            user("new.txt")};
}

// A snapshot as lines of a name and its description in hexadecimal, which holds any byte.
std::string Encode(const TSnapshot& snapshot) {
    static const char digits[] = "0123456789abcdef";
    std::vector<std::string> lines;
    for (const auto& [name, description] : snapshot) {
        std::string line = name + "\t";
        for (const char c : description) {
            line += digits[static_cast<unsigned char>(c) >> 4];
            line += digits[static_cast<unsigned char>(c) & 15];
        }
        lines.push_back(line);
    }
    return testing_support::JoinLines(lines);
}

TSnapshot Decode(const std::vector<std::string>& lines) {
    TSnapshot snapshot;
    for (const auto& line : lines) {
        const auto tab = line.find('\t');
        std::string description;
        for (std::size_t i = tab + 1; i + 1 < line.size(); i += 2)
            description += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        snapshot[line.substr(0, tab)] = description;
    }
    return snapshot;
}

class WriteFaults : public ::testing::TestWithParam<TWriteFault> {
protected:
    TTempFolder root;
};

TEST_P(WriteFaults, EveryWriteFailsAndLeavesTheOldFileAlone) {
    const TWriteFault fault = GetParam();
    ASSERT_EQ(chmod(root.Path().c_str(), 0755), 0);
    const std::string folder = root / "F/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    if (fault != TWriteFault::FullFileSystem)
        MakeFiles(folder);
    const TSnapshot onDisk = Snapshot(folder);

    // The child sends the results, then the folder as it was before the writes and after them.
    const TChildOutcome child = testing_support::RunInChild([&] {
        switch (fault) {
        case TWriteFault::FullFileSystem:
            testing_support::PrivateMounts();
            testing_support::MountTmpfs(folder, std::size_t{64} * 1024);
            MakeFiles(folder);
            testing_support::FillUp(folder, "filler");
            break;
        case TWriteFault::ReadOnlyMount:
            testing_support::RefuseWrites(testing_support::TRefusal::ReadOnlyMount, folder);
            break;
        case TWriteFault::Permissions:
            testing_support::RefuseWrites(testing_support::TRefusal::Permissions, folder);
            break;
        }
        const std::string before = Encode(Snapshot(folder));
        const std::vector<std::string> results = WriteEverything(folder);
        return testing_support::JoinLines(results) + "--\n" + before + "--\n" +
               Encode(Snapshot(folder));
    });
    if (child.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << child.Text;
    ASSERT_EQ(child.Kind, TChildOutcome::Done) << child.Text;

    const auto lines = testing_support::SplitLines(child.Text);
    const auto first = std::find(lines.begin(), lines.end(), "--");
    ASSERT_NE(first, lines.end());
    const auto second = std::find(first + 1, lines.end(), "--");
    ASSERT_NE(second, lines.end());
    const int failed = static_cast<int>(TWriteFileResult::Failed);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), first),
              (std::vector<std::string>{
                  "Options.ini 0", "new.ini 0", "notes.txt " + std::to_string(failed),
                  "link to notes " + std::to_string(failed), "new.txt " + std::to_string(failed)}));
    const TSnapshot before = Decode({first + 1, second});
    const TSnapshot after = Decode({second + 1, lines.end()});
    EXPECT_EQ(before.at("Options.ini"), "file: " + OldContents);
    EXPECT_EQ(before.at("notes.txt"), "file: " + OldContents);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Snapshot(folder), onDisk);
}

INSTANTIATE_TEST_SUITE_P(Write, WriteFaults,
                         ::testing::Values(TWriteFault::FullFileSystem, TWriteFault::ReadOnlyMount,
                                           TWriteFault::Permissions),
                         [](const auto& info) { return std::string(FaultName(info.param)); });

} // namespace
