// RenameNoReplace with its renameat2 call replaced: each answer of the call leads to the right
// result, the link-and-unlink fallback only where the flag is missing, and never a lost file.

#include "platform/RenameCall.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"
#include "support/RenameFaults.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::FailingRenameCall;
using testing_support::ReadFile;
using testing_support::renameCallsFaked;
using testing_support::WriteFile;

namespace {

struct TCallAnswer {
    const char* Title;
    TRenameAt2Call Call;
    bool SourceThere;
    TRenameResult Result;
    bool Moved; // the file is under its new name afterwards
};

const TCallAnswer CallAnswers[] = {
    {"EINVAL: no RENAME_NOREPLACE, the link fallback", FailingRenameCall<EINVAL>, true,
     TRenameResult::Ok, true},
    {"ENOSYS: no renameat2 at all", FailingRenameCall<ENOSYS>, true, TRenameResult::Ok, true},
    {"ENOTSUP", FailingRenameCall<ENOTSUP>, true, TRenameResult::Ok, true},
    {"EEXIST", FailingRenameCall<EEXIST>, true, TRenameResult::TargetExists, false},
    {"ENOTEMPTY", FailingRenameCall<ENOTEMPTY>, true, TRenameResult::TargetExists, false},
    {"EACCES", FailingRenameCall<EACCES>, true, TRenameResult::Failed, false},
    {"EPERM", FailingRenameCall<EPERM>, true, TRenameResult::Failed, false},
    {"EROFS", FailingRenameCall<EROFS>, true, TRenameResult::Failed, false},
    {"EXDEV", FailingRenameCall<EXDEV>, true, TRenameResult::Failed, false},
    {"ENOSPC", FailingRenameCall<ENOSPC>, true, TRenameResult::Failed, false},
    {"EIO", FailingRenameCall<EIO>, true, TRenameResult::Failed, false},
    {"ENAMETOOLONG", FailingRenameCall<ENAMETOOLONG>, true, TRenameResult::Failed, false},
    {"ENOENT with the source there: the target's folder", FailingRenameCall<ENOENT>, true,
     TRenameResult::Failed, false},
    {"ENOENT with the source gone", FailingRenameCall<ENOENT>, false, TRenameResult::SourceMissing,
     false},
    {"EINVAL with the source gone", FailingRenameCall<EINVAL>, false, TRenameResult::SourceMissing,
     false},
};

} // namespace

TEST(RenameCall, EveryAnswerOfTheCallGivesItsResultAndKeepsTheFile) {
    for (const auto& answer : CallAnswers) {
        SCOPED_TRACE(answer.Title);
        TTempFolder folder;
        if (answer.SourceThere)
            WriteFile(folder / "old", "mine");
        const int callsBefore = renameCallsFaked.load();
        TRenameResult result;
        {
            TScopedRenameCall scoped(answer.Call);
            result = RenameNoReplace(folder / "old", folder / "new");
        }
        EXPECT_EQ(renameCallsFaked.load(), callsBefore + 1);
        EXPECT_EQ(result, answer.Result);
        if (!answer.SourceThere) {
            EXPECT_FALSE(FileExists(folder / "old"));
            EXPECT_FALSE(FileExists(folder / "new"));
        } else if (answer.Moved) {
            EXPECT_FALSE(FileExists(folder / "old"));
            EXPECT_EQ(ReadFile(folder / "new"), "mine");
        } else {
            EXPECT_EQ(ReadFile(folder / "old"), "mine");
            EXPECT_FALSE(FileExists(folder / "new"));
        }
        // No name of the fallback's is left behind.
        std::size_t names = 0;
        ListFolder(folder.Path(), [&](const TFolderItem&) { return ++names, true; });
        EXPECT_EQ(names, answer.SourceThere ? 1u : 0u);
    }
}

TEST(RenameCall, TheFallbackNeverReplacesWhatIsThere) {
    struct TTarget {
        const char* Label;
        void (*Make)(const std::string& path);
    };
    const TTarget targets[] = {
        {"file", [](const std::string& p) { WriteFile(p, "theirs"); }},
        {"dangling link", [](const std::string& p) { ASSERT_EQ(symlink("gone", p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.Label);
        TTempFolder folder;
        WriteFile(folder / "old", "mine");
        target.Make(folder / "new");
        struct stat before;
        ASSERT_EQ(lstat((folder / "new").c_str(), &before), 0);
        {
            TScopedRenameCall scoped(testing_support::LacksNoReplace);
            EXPECT_EQ(RenameNoReplace(folder / "old", folder / "new"), TRenameResult::TargetExists);
        }
        EXPECT_EQ(ReadFile(folder / "old"), "mine");
        struct stat after;
        ASSERT_EQ(lstat((folder / "new").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        struct stat old;
        ASSERT_EQ(stat((folder / "old").c_str(), &old), 0);
        EXPECT_EQ(old.st_nlink, 1u);
    }
}

TEST(RenameCall, TheScopedCallPutsTheOneBeforeItBack) {
    EXPECT_EQ(RenameCall(), nullptr);
    {
        TScopedRenameCall outer(FailingRenameCall<EIO>);
        EXPECT_EQ(RenameCall(), FailingRenameCall<EIO>);
        {
            TScopedRenameCall inner(FailingRenameCall<EPERM>);
            EXPECT_EQ(RenameCall(), FailingRenameCall<EPERM>);
        }
        EXPECT_EQ(RenameCall(), FailingRenameCall<EIO>);
    }
    EXPECT_EQ(RenameCall(), nullptr);
    // And the real call renames again.
    TTempFolder folder;
    WriteFile(folder / "old", "mine");
    const int callsBefore = renameCallsFaked.load();
    EXPECT_EQ(RenameNoReplace(folder / "old", folder / "new"), TRenameResult::Ok);
    EXPECT_EQ(renameCallsFaked.load(), callsBefore);
    EXPECT_EQ(ReadFile(folder / "new"), "mine");
}

// In a sticky folder open to all, uid 65534 may link root's world-writable file but not take
// either name away again: the fallback must not begin. Its own file it renames as usual.
TEST(RenameCall, TheFallbackInAStickyFolderRenamesOnlyWhatTheUserMayUnlink) {
    struct TOwner {
        const char* Label;
        uid_t Uid;
        TRenameResult Result;
    };
    const TOwner owners[] = {{"root's file", 0, TRenameResult::Failed},
                             {"the user's own file", 65534, TRenameResult::Ok}};
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.Label);
        TTempFolder folder;
        ASSERT_EQ(chmod(folder.Path().c_str(), 01777), 0);
        WriteFile(folder / "old", "mine");
        ASSERT_EQ(chmod((folder / "old").c_str(), 0666), 0);
        ASSERT_EQ(chown((folder / "old").c_str(), owner.Uid, owner.Uid), 0);
        TScopedRenameCall scoped(testing_support::LacksNoReplace);
        const auto child = testing_support::RunInChild([&] {
            testing_support::DropToNobody();
            return std::to_string(
                static_cast<int>(RenameNoReplace(folder / "old", folder / "new")));
        });
        if (child.Kind == testing_support::TChildOutcome::Skipped)
            GTEST_SKIP() << child.Text;
        ASSERT_EQ(child.Kind, testing_support::TChildOutcome::Done) << child.Text;
        EXPECT_EQ(child.Text, std::to_string(static_cast<int>(owner.Result)));
        const bool moved = owner.Result == TRenameResult::Ok;
        EXPECT_EQ(ReadFile(folder / (moved ? "new" : "old")), "mine");
        EXPECT_EQ(FileExists(folder / (moved ? "old" : "new")), false);
        struct stat st;
        ASSERT_EQ(stat((folder / (moved ? "new" : "old")).c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u);
    }
}
