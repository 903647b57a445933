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

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::ChildOutcome;
using testing_support::snapshot;
using testing_support::Snapshot;

namespace {

enum class WriteFault { FullFileSystem, ReadOnlyMount, Permissions };

const char* faultName(WriteFault fault) {
    switch (fault) {
    case WriteFault::FullFileSystem:
        return "FullFileSystem";
    case WriteFault::ReadOnlyMount:
        return "ReadOnlyMount";
    case WriteFault::Permissions:
        return "Permissions";
    }
    return "";
}

// Old contents with bytes of every kind, and new contents longer than any slack in a block.
const std::string OldContents = testing_support::numbered(1000);
const std::string NewContents(20000, 'n');

// The files a write may meet, made in folder (ending in "/").
void makeFiles(const std::string& folder) {
    testing_support::writeFile(folder + "Options.ini", OldContents);
    testing_support::writeFile(folder + "notes.txt", OldContents);
    if (symlink("notes.txt", (folder + "link to notes").c_str()) != 0)
        throw std::runtime_error("symlink failed");
}

// Each write with its result as a number: replaceOwnFile gives 1 or 0, writeUserFile its
// WriteFileResult.
std::vector<std::string> writeEverything(const std::string& folder) {
    const auto user = [&](const char* name) {
        return std::string(name) + " " +
               std::to_string(static_cast<int>(writeUserFile(folder + name, NewContents)));
    };
    const auto own = [&](const char* name) {
        return std::string(name) + " " +
               std::to_string(static_cast<int>(replaceOwnFile(folder + name, NewContents)));
    };
    return {own("Options.ini"), own("new.ini"), user("notes.txt"), user("link to notes"),
            user("new.txt")};
}

// A snapshot as lines of a name and its description in hexadecimal, which holds any byte.
std::string encode(const Snapshot& snapshot) {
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
    return testing_support::joinLines(lines);
}

Snapshot decode(const std::vector<std::string>& lines) {
    Snapshot snapshot;
    for (const auto& line : lines) {
        const auto tab = line.find('\t');
        std::string description;
        for (std::size_t i = tab + 1; i + 1 < line.size(); i += 2)
            description += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        snapshot[line.substr(0, tab)] = description;
    }
    return snapshot;
}

class WriteFaults : public ::testing::TestWithParam<WriteFault> {
protected:
    TempFolder m_root;
};

TEST_P(WriteFaults, EveryWriteFailsAndLeavesTheOldFileAlone) {
    const WriteFault fault = GetParam();
    ASSERT_EQ(chmod(m_root.path().c_str(), 0755), 0);
    const std::string folder = m_root / "F/";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    if (fault != WriteFault::FullFileSystem)
        makeFiles(folder);
    const Snapshot onDisk = snapshot(folder);

    // The child sends the results, then the folder as it was before the writes and after them.
    const ChildOutcome child = testing_support::runInChild([&] {
        switch (fault) {
        case WriteFault::FullFileSystem:
            testing_support::privateMounts();
            testing_support::mountTmpfs(folder, std::size_t{64} * 1024);
            makeFiles(folder);
            testing_support::fillUp(folder, "filler");
            break;
        case WriteFault::ReadOnlyMount:
            testing_support::refuseWrites(testing_support::Refusal::ReadOnlyMount, folder);
            break;
        case WriteFault::Permissions:
            testing_support::refuseWrites(testing_support::Refusal::Permissions, folder);
            break;
        }
        const std::string before = encode(snapshot(folder));
        const std::vector<std::string> results = writeEverything(folder);
        return testing_support::joinLines(results) + "--\n" + before + "--\n" +
               encode(snapshot(folder));
    });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;

    const auto lines = testing_support::splitLines(child.text);
    const auto first = std::find(lines.begin(), lines.end(), "--");
    ASSERT_NE(first, lines.end());
    const auto second = std::find(first + 1, lines.end(), "--");
    ASSERT_NE(second, lines.end());
    const int failed = static_cast<int>(WriteFileResult::Failed);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), first),
              (std::vector<std::string>{
                  "Options.ini 0", "new.ini 0", "notes.txt " + std::to_string(failed),
                  "link to notes " + std::to_string(failed), "new.txt " + std::to_string(failed)}));
    const Snapshot before = decode({first + 1, second});
    const Snapshot after = decode({second + 1, lines.end()});
    EXPECT_EQ(before.at("Options.ini"), "file: " + OldContents);
    EXPECT_EQ(before.at("notes.txt"), "file: " + OldContents);
    EXPECT_EQ(after, before);
    EXPECT_EQ(snapshot(folder), onDisk);
}

INSTANTIATE_TEST_SUITE_P(write, WriteFaults,
                         ::testing::Values(WriteFault::FullFileSystem, WriteFault::ReadOnlyMount,
                                           WriteFault::Permissions),
                         [](const auto& info) { return std::string(faultName(info.param)); });

} // namespace
