// renameNoReplace with its renameat2 call replaced: each answer of the call leads to the right
// result, the link-and-unlink fallback only where the flag is missing, and never a lost file.

#include "platform/RenameCall.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "platform/Rename.h"
#include "support/ConfinedChild.h"
#include "support/RenameFaults.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::failingRenameCall;
using testing_support::readFile;
using testing_support::renameCallsFaked;
using testing_support::writeFile;

namespace {

struct CallAnswer {
    const char* title;
    RenameAt2Call call;
    bool sourceThere;
    RenameResult result;
    bool moved; // the file is under its new name afterwards
    int error;  // the reason carried with the result
};

const CallAnswer CallAnswers[] = {
    {"EINVAL: no RENAME_NOREPLACE, the link fallback", failingRenameCall<EINVAL>, true,
     RenameResult::Ok, true, 0},
    {"ENOSYS: no renameat2 at all", failingRenameCall<ENOSYS>, true, RenameResult::Ok, true, 0},
    {"ENOTSUP", failingRenameCall<ENOTSUP>, true, RenameResult::Ok, true, 0},
    {"EEXIST", failingRenameCall<EEXIST>, true, RenameResult::TargetExists, false, EEXIST},
    {"ENOTEMPTY", failingRenameCall<ENOTEMPTY>, true, RenameResult::TargetExists, false, ENOTEMPTY},
    {"EACCES", failingRenameCall<EACCES>, true, RenameResult::Failed, false, EACCES},
    {"EPERM", failingRenameCall<EPERM>, true, RenameResult::Failed, false, EPERM},
    {"EROFS", failingRenameCall<EROFS>, true, RenameResult::Failed, false, EROFS},
    {"EXDEV", failingRenameCall<EXDEV>, true, RenameResult::Failed, false, EXDEV},
    {"ENOSPC", failingRenameCall<ENOSPC>, true, RenameResult::Failed, false, ENOSPC},
    {"EIO", failingRenameCall<EIO>, true, RenameResult::Failed, false, EIO},
    {"ENAMETOOLONG", failingRenameCall<ENAMETOOLONG>, true, RenameResult::Failed, false,
     ENAMETOOLONG},
    {"ENOENT with the source there: the target's folder", failingRenameCall<ENOENT>, true,
     RenameResult::Failed, false, ENOENT},
    {"ENOENT with the source gone", failingRenameCall<ENOENT>, false, RenameResult::SourceMissing,
     false, ENOENT},
    {"EINVAL with the source gone", failingRenameCall<EINVAL>, false, RenameResult::SourceMissing,
     false, ENOENT},
};

} // namespace

TEST(renameCall, EveryAnswerOfTheCallGivesItsResultAndKeepsTheFile) {
    for (const auto& answer : CallAnswers) {
        SCOPED_TRACE(answer.title);
        TempFolder folder;
        if (answer.sourceThere)
            writeFile(folder / "old", "mine");
        const int callsBefore = renameCallsFaked.load();
        RenameOutcome result;
        {
            ScopedRenameCall scoped(answer.call);
            result = renameNoReplace(folder / "old", folder / "new");
        }
        EXPECT_EQ(renameCallsFaked.load(), callsBefore + 1);
        EXPECT_EQ(result.result, answer.result);
        EXPECT_EQ(result.error, answer.error);
        if (!answer.sourceThere) {
            EXPECT_FALSE(fileExists(folder / "old"));
            EXPECT_FALSE(fileExists(folder / "new"));
        } else if (answer.moved) {
            EXPECT_FALSE(fileExists(folder / "old"));
            EXPECT_EQ(readFile(folder / "new"), "mine");
        } else {
            EXPECT_EQ(readFile(folder / "old"), "mine");
            EXPECT_FALSE(fileExists(folder / "new"));
        }
        // No name of the fallback's is left behind.
        std::size_t names = 0;
        listFolder(folder.path(), [&](const FolderItem&) { return ++names, true; });
        EXPECT_EQ(names, answer.sourceThere ? 1u : 0u);
    }
}

TEST(renameCall, TheFallbackNeverReplacesWhatIsThere) {
    struct Target {
        const char* label;
        void (*make)(const std::string& path);
    };
    const Target targets[] = {
        {"file", [](const std::string& p) { writeFile(p, "theirs"); }},
        {"dangling link", [](const std::string& p) { ASSERT_EQ(symlink("gone", p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.label);
        TempFolder folder;
        writeFile(folder / "old", "mine");
        target.make(folder / "new");
        struct stat before;
        ASSERT_EQ(lstat((folder / "new").c_str(), &before), 0);
        {
            ScopedRenameCall scoped(testing_support::lacksNoReplace);
            EXPECT_EQ(renameNoReplace(folder / "old", folder / "new").result,
                      RenameResult::TargetExists);
        }
        EXPECT_EQ(readFile(folder / "old"), "mine");
        struct stat after;
        ASSERT_EQ(lstat((folder / "new").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        struct stat old;
        ASSERT_EQ(stat((folder / "old").c_str(), &old), 0);
        EXPECT_EQ(old.st_nlink, 1u);
    }
}

TEST(renameCall, TheScopedCallPutsTheOneBeforeItBack) {
    EXPECT_EQ(renameCall(), nullptr);
    {
        ScopedRenameCall outer(failingRenameCall<EIO>);
        EXPECT_EQ(renameCall(), failingRenameCall<EIO>);
        {
            ScopedRenameCall inner(failingRenameCall<EPERM>);
            EXPECT_EQ(renameCall(), failingRenameCall<EPERM>);
        }
        EXPECT_EQ(renameCall(), failingRenameCall<EIO>);
    }
    EXPECT_EQ(renameCall(), nullptr);
    // And the real call renames again.
    TempFolder folder;
    writeFile(folder / "old", "mine");
    const int callsBefore = renameCallsFaked.load();
    EXPECT_EQ(renameNoReplace(folder / "old", folder / "new").result, RenameResult::Ok);
    EXPECT_EQ(renameCallsFaked.load(), callsBefore);
    EXPECT_EQ(readFile(folder / "new"), "mine");
}

// In a sticky folder open to all, uid 65534 may link root's world-writable file but not take
// either name away again: the fallback must not begin. Its own file it renames as usual.
TEST(renameCall, TheFallbackInAStickyFolderRenamesOnlyWhatTheUserMayUnlink) {
    struct Owner {
        const char* label;
        uid_t uid;
        RenameResult result;
    };
    const Owner owners[] = {{"root's file", 0, RenameResult::Failed},
                            {"the user's own file", 65534, RenameResult::Ok}};
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.label);
        TempFolder folder;
        ASSERT_EQ(chmod(folder.path().c_str(), 01777), 0);
        writeFile(folder / "old", "mine");
        ASSERT_EQ(chmod((folder / "old").c_str(), 0666), 0);
        ASSERT_EQ(chown((folder / "old").c_str(), owner.uid, owner.uid), 0);
        ScopedRenameCall scoped(testing_support::lacksNoReplace);
        const auto child = testing_support::runInChild([&] {
            testing_support::dropToNobody();
            return std::to_string(
                static_cast<int>(renameNoReplace(folder / "old", folder / "new").result));
        });
        if (child.kind == testing_support::ChildOutcome::Skipped)
            GTEST_SKIP() << child.text;
        ASSERT_EQ(child.kind, testing_support::ChildOutcome::Done) << child.text;
        EXPECT_EQ(child.text, std::to_string(static_cast<int>(owner.result)));
        const bool moved = owner.result == RenameResult::Ok;
        EXPECT_EQ(readFile(folder / (moved ? "new" : "old")), "mine");
        EXPECT_EQ(fileExists(folder / (moved ? "old" : "new")), false);
        struct stat st;
        ASSERT_EQ(stat((folder / (moved ? "new" : "old")).c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
    }
}
