#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "platform/RenameFallback.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

using RenameFunction = RenameResult (*)(const std::string&, const std::string&);

RenameResult noReplace(const std::string& from, const std::string& to) {
    return renameNoReplace(from, to).result;
}

RenameResult byLink(const std::string& from, const std::string& to) {
    return renameByLink(from, to).result;
}

RenameResult checked(const std::string& from, const std::string& to) {
    return renameChecked(AT_FDCWD, from.c_str(), to.c_str()).result;
}

struct RenamePath {
    const char* name;
    RenameFunction rename;
};

// Every case runs through the ordinary rename, the link-and-unlink path that file systems
// without RENAME_NOREPLACE get, and the checked rename of those without hard links either.
const RenamePath RenamePaths[] = {
    {"NoReplace", noReplace}, {"ByLink", byLink}, {"Checked", checked}};

class Rename : public ::testing::TestWithParam<RenamePath> {
protected:
    RenameResult run(const std::string& from, const std::string& to) {
        return GetParam().rename(m_root / from, m_root / to);
    }
    std::string content(const std::string& name) { return readFile(m_root / name); }
    bool exists(const std::string& name) {
        struct stat st;
        return lstat((m_root / name).c_str(), &st) == 0;
    }
    TempFolder m_root;
};

} // namespace

TEST_P(Rename, MovesTheFileToItsNewName) {
    writeFile(m_root / "old.mp3", "music");
    EXPECT_EQ(run("old.mp3", "new.mp3"), RenameResult::Ok);
    EXPECT_FALSE(exists("old.mp3"));
    EXPECT_EQ(content("new.mp3"), "music");
}

TEST_P(Rename, CaseOnlyChangeIsTwoNamesOnLinux) {
    writeFile(m_root / "song.mp3", "music");
    EXPECT_EQ(run("song.mp3", "Song.MP3"), RenameResult::Ok);
    EXPECT_FALSE(exists("song.mp3"));
    EXPECT_EQ(content("Song.MP3"), "music");
}

TEST_P(Rename, NeverReplacesAnExistingTarget) {
    struct Target {
        const char* label;
        void (*make)(const std::string& path);
    };
    const Target targets[] = {
        {"file", [](const std::string& p) { writeFile(p, "precious"); }},
        {"empty file", [](const std::string& p) { writeFile(p, ""); }},
        {"empty folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
        {"dangling link", [](const std::string& p) { ASSERT_EQ(symlink("gone", p.c_str()), 0); }},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.label);
        TempFolder folder;
        writeFile(folder / "a", "source");
        target.make(folder / "b");
        EXPECT_EQ(GetParam().rename(folder / "a", folder / "b"), RenameResult::TargetExists);
        EXPECT_EQ(readFile(folder / "a"), "source");
        if (std::string(target.label) == "file") {
            EXPECT_EQ(readFile(folder / "b"), "precious");
        }
        struct stat st;
        EXPECT_EQ(lstat((folder / "b").c_str(), &st), 0);
    }
}

TEST_P(Rename, SecondNameOfTheSameFileCountsAsExisting) {
    writeFile(m_root / "a", "one file");
    ASSERT_EQ(link((m_root / "a").c_str(), (m_root / "b").c_str()), 0);
    EXPECT_EQ(run("a", "b"), RenameResult::TargetExists);
    EXPECT_EQ(content("a"), "one file");
    EXPECT_EQ(content("b"), "one file");
}

TEST_P(Rename, MissingSourceIsReportedAsSuch) {
    EXPECT_EQ(run("missing", "new"), RenameResult::SourceMissing);
    EXPECT_FALSE(exists("new"));
}

TEST_P(Rename, MissingTargetFolderFailsAndKeepsTheSource) {
    writeFile(m_root / "a", "source");
    EXPECT_EQ(run("a", "nofolder/a"), RenameResult::Failed);
    EXPECT_EQ(content("a"), "source");
}

TEST_P(Rename, MovesALinkNotWhatItPointsTo) {
    writeFile(m_root / "target", "data");
    ASSERT_EQ(symlink("target", (m_root / "link").c_str()), 0);
    EXPECT_EQ(run("link", "renamed"), RenameResult::Ok);
    EXPECT_FALSE(exists("link"));
    struct stat st;
    ASSERT_EQ(lstat((m_root / "renamed").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(content("target"), "data");
}

INSTANTIATE_TEST_SUITE_P(paths, Rename, ::testing::ValuesIn(RenamePaths),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

int refuseUnlink(int, const char*, int) {
    errno = EPERM;
    return -1;
}

} // namespace

TEST(renameByLink, FailedUnlinkOfTheOldNameRemovesTheNewLinkAgain) {
    TempFolder m_root;
    writeFile(m_root / "old.mp3", "music");
    const RenameOutcome result = renameByLink(m_root / "old.mp3", m_root / "new.mp3", refuseUnlink);
    EXPECT_EQ(result.result, RenameResult::Failed);
    EXPECT_EQ(result.error, EPERM);
    EXPECT_EQ(readFile(m_root / "old.mp3"), "music");
    EXPECT_FALSE(fileExists(m_root / "new.mp3"));
    struct stat st;
    ASSERT_EQ(stat((m_root / "old.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
}

TEST(renameByLink, RefusesAFolderAsSource) {
    TempFolder m_root;
    ASSERT_EQ(mkdir((m_root / "folder").c_str(), 0755), 0);
    EXPECT_EQ(renameByLink(m_root / "folder", m_root / "other").result, RenameResult::Failed);
    EXPECT_TRUE(folderExists(m_root / "folder"));
    EXPECT_FALSE(folderExists(m_root / "other"));
}
