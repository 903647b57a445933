#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "platform/RenameFallback.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

using TRenameFunction = TRenameResult (*)(const std::string&, const std::string&);

TRenameResult ByLink(const std::string& from, const std::string& to) {
    return RenameByLink(from, to);
}

struct TRenamePath {
    const char* Name;
    TRenameFunction Rename;
};

// Every case runs through the ordinary rename and through the link-and-unlink path that file
// systems without RENAME_NOREPLACE get.
const TRenamePath RenamePaths[] = {{"NoReplace", RenameNoReplace}, {"ByLink", ByLink}};

class Rename : public ::testing::TestWithParam<TRenamePath> {
protected:
    TRenameResult Run(const std::string& from, const std::string& to) {
        return GetParam().Rename(root / from, root / to);
    }
    std::string Content(const std::string& name) { return ReadFile(root / name); }
    bool Exists(const std::string& name) {
        struct stat st;
        return lstat((root / name).c_str(), &st) == 0;
    }
    TTempFolder root;
};

} // namespace

TEST_P(Rename, MovesTheFileToItsNewName) {
    WriteFile(root / "old.mp3", "music");
    EXPECT_EQ(Run("old.mp3", "new.mp3"), TRenameResult::Ok);
    EXPECT_FALSE(Exists("old.mp3"));
    EXPECT_EQ(Content("new.mp3"), "music");
}

TEST_P(Rename, CaseOnlyChangeIsTwoNamesOnLinux) {
    WriteFile(root / "song.mp3", "music");
    EXPECT_EQ(Run("song.mp3", "Song.MP3"), TRenameResult::Ok);
    EXPECT_FALSE(Exists("song.mp3"));
    EXPECT_EQ(Content("Song.MP3"), "music");
}

TEST_P(Rename, NeverReplacesAnExistingTarget) {
    struct TTarget {
        const char* Label;
        void (*Make)(const std::string& path);
    };
    const TTarget targets[] = {
        {"file", [](const std::string& p) { WriteFile(p, "precious"); }},
        {"empty file", [](const std::string& p) { WriteFile(p, ""); }},
        {"empty folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
        {"dangling link", [](const std::string& p) { ASSERT_EQ(symlink("gone", p.c_str()), 0); }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.Label);
        TTempFolder folder;
        WriteFile(folder / "a", "source");
        target.Make(folder / "b");
        EXPECT_EQ(GetParam().Rename(folder / "a", folder / "b"), TRenameResult::TargetExists);
        EXPECT_EQ(ReadFile(folder / "a"), "source");
        if (std::string(target.Label) == "file") {
            EXPECT_EQ(ReadFile(folder / "b"), "precious");
        }
        struct stat st;
        EXPECT_EQ(lstat((folder / "b").c_str(), &st), 0);
    }
}

TEST_P(Rename, SecondNameOfTheSameFileCountsAsExisting) {
    WriteFile(root / "a", "one file");
    ASSERT_EQ(link((root / "a").c_str(), (root / "b").c_str()), 0);
    EXPECT_EQ(Run("a", "b"), TRenameResult::TargetExists);
    EXPECT_EQ(Content("a"), "one file");
    EXPECT_EQ(Content("b"), "one file");
}

TEST_P(Rename, MissingSourceIsReportedAsSuch) {
    EXPECT_EQ(Run("missing", "new"), TRenameResult::SourceMissing);
    EXPECT_FALSE(Exists("new"));
}

TEST_P(Rename, MissingTargetFolderFailsAndKeepsTheSource) {
    WriteFile(root / "a", "source");
    EXPECT_EQ(Run("a", "nofolder/a"), TRenameResult::Failed);
    EXPECT_EQ(Content("a"), "source");
}

TEST_P(Rename, MovesALinkNotWhatItPointsTo) {
    WriteFile(root / "target", "data");
    ASSERT_EQ(symlink("target", (root / "link").c_str()), 0);
    EXPECT_EQ(Run("link", "renamed"), TRenameResult::Ok);
    EXPECT_FALSE(Exists("link"));
    struct stat st;
    ASSERT_EQ(lstat((root / "renamed").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Content("target"), "data");
}

INSTANTIATE_TEST_SUITE_P(Paths, Rename, ::testing::ValuesIn(RenamePaths),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

int RefuseUnlink(const char*) {
    errno = EPERM;
    return -1;
}

} // namespace

TEST(RenameByLink, FailedUnlinkOfTheOldNameRemovesTheNewLinkAgain) {
    TTempFolder root;
    WriteFile(root / "old.mp3", "music");
    EXPECT_EQ(RenameByLink(root / "old.mp3", root / "new.mp3", RefuseUnlink),
              TRenameResult::Failed);
    EXPECT_EQ(ReadFile(root / "old.mp3"), "music");
    EXPECT_FALSE(FileExists(root / "new.mp3"));
    struct stat st;
    ASSERT_EQ(stat((root / "old.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
}

TEST(RenameByLink, RefusesAFolderAsSource) {
    TTempFolder root;
    ASSERT_EQ(mkdir((root / "folder").c_str(), 0755), 0);
    EXPECT_EQ(RenameByLink(root / "folder", root / "other"), TRenameResult::Failed);
    EXPECT_TRUE(FolderExists(root / "folder"));
    EXPECT_FALSE(FolderExists(root / "other"));
}
