#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;
using testing_support::WriteFile;

namespace {

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// Saves and restores the variables the program folder depends on, and the current folder.
class ProgramFolderEnv : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        startFolder = CurrentFolder();
        ASSERT_FALSE(startFolder.empty());
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i)
            Set(Names[i], saved[i]);
        EXPECT_EQ(chdir(startFolder.c_str()), 0);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    static constexpr const char* Names[] = {"MORWICK_HOME", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    std::string startFolder;
};

struct TEnvCase {
    std::optional<std::string> MorwickHome, XdgConfigHome, Home;
    std::string Expected;
};

const TEnvCase EnvCases[] = {
    {"/srv/morwick", "/x", "/h", "/srv/morwick/"},
    {"/srv/morwick/", std::nullopt, "/h", "/srv/morwick/"},
    {"", "/x/config", "/h", "/x/config/zelbos-morwick/"},
    {std::nullopt, "/x/config/", "/h", "/x/config/zelbos-morwick/"},
    {std::nullopt, "", "/home/zelbo", "/home/zelbo/.config/zelbos-morwick/"},
    {std::nullopt, std::nullopt, "/home/zelbo/", "/home/zelbo/.config/zelbos-morwick/"},
    {std::nullopt, "relative/config", "/home/zelbo", "/home/zelbo/.config/zelbos-morwick/"},
    {"", "", "/home/zelbo", "/home/zelbo/.config/zelbos-morwick/"},
};

} // namespace

TEST_F(ProgramFolderEnv, ChosenFromTheEnvironmentInOrder) {
    for (const auto& c : EnvCases) {
        SCOPED_TRACE(c.Expected);
        Set("MORWICK_HOME", c.MorwickHome);
        Set("XDG_CONFIG_HOME", c.XdgConfigHome);
        Set("HOME", c.Home);
        EXPECT_EQ(ProgramFolder(), c.Expected);
    }
}

TEST_F(ProgramFolderEnv, WithoutHomeTheUsersHomeFolderIsUsed) {
    unsetenv("MORWICK_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    const std::string folder = ProgramFolder();
    ASSERT_GE(folder.size(), std::string("/.config/zelbos-morwick/").size());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(folder.ends_with("/.config/zelbos-morwick/")) << folder;
}

TEST_F(ProgramFolderEnv, RelativeMorwickHomeStaysTheSameFolderAfterChangingFolders) {
    setenv("MORWICK_HOME", "conf", 1);
    const std::string before = ProgramFolder();
    EXPECT_EQ(before, startFolder + "/conf/");
    TTempFolder elsewhere;
    ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
    EXPECT_EQ(ProgramFolder(), before);
}

TEST_F(ProgramFolderEnv, CreateMakesTheFolderWithItsParents) {
    TTempFolder root;
    setenv("MORWICK_HOME", (root / "a/b/c").c_str(), 1);
    EXPECT_TRUE(CreateProgramFolder());
    EXPECT_TRUE(FolderExists(root / "a/b/c"));
    struct stat st;
    ASSERT_EQ(stat((root / "a/b/c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(CreateProgramFolder()); // already there
}

TEST_F(ProgramFolderEnv, CreateFailsWhereAFileStandsInTheWay) {
    TTempFolder root;
    WriteFile(root / "file", "keep");
    setenv("MORWICK_HOME", (root / "file/sub").c_str(), 1);
    EXPECT_FALSE(CreateProgramFolder());
    setenv("MORWICK_HOME", (root / "file").c_str(), 1);
    EXPECT_FALSE(CreateProgramFolder());
    EXPECT_EQ(testing_support::ReadFile(root / "file"), "keep");
}

TEST_F(ProgramFolderEnv, SetCurrentFollowsTheProgramFolder) {
    TTempFolder root;
    setenv("MORWICK_HOME", (root / "one").c_str(), 1);
    EXPECT_FALSE(SetExeFolderCurrent()); // not created yet
    EXPECT_EQ(CurrentFolder(), startFolder);

    ASSERT_TRUE(CreateProgramFolder());
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "one"));
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "one"));

    // A change of the folder is never skipped, also back to one visited before.
    setenv("MORWICK_HOME", (root / "two").c_str(), 1);
    ASSERT_TRUE(CreateProgramFolder());
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "two"));
    setenv("MORWICK_HOME", (root / "one").c_str(), 1);
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "one"));

    setenv("MORWICK_HOME", (root / "missing").c_str(), 1);
    EXPECT_FALSE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "one"));
}

TEST_F(ProgramFolderEnv, SetCurrentFromManyThreads) {
    TTempFolder root;
    setenv("MORWICK_HOME", (root / "home").c_str(), 1);
    ASSERT_TRUE(CreateProgramFolder());
    std::vector<std::thread> threads;
    std::vector<char> results(8, 0);
    for (char& result : results)
        threads.emplace_back([&result] {
            bool all = true;
            for (int i = 0; i < 200; ++i)
                all = SetExeFolderCurrent() && all;
            result = all ? 1 : 0;
        });
    for (auto& thread : threads)
        thread.join();
    for (char ok : results)
        EXPECT_TRUE(ok);
    EXPECT_EQ(CurrentFolder(), RealPath(root / "home"));
}

// A folder that could not be made current is not tried again, also once it exists, until
// the program creates its folder itself; another folder is tried at once.
TEST_F(ProgramFolderEnv, AFailureIsRememberedUntilTheProgramCreatesItsFolder) {
    TTempFolder root;
    setenv("MORWICK_HOME", (root / "late").c_str(), 1);
    EXPECT_FALSE(SetExeFolderCurrent());
    ASSERT_EQ(mkdir((root / "late").c_str(), 0700), 0);
    EXPECT_FALSE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), startFolder);

    setenv("MORWICK_HOME", (root / "other").c_str(), 1);
    ASSERT_EQ(mkdir((root / "other").c_str(), 0700), 0);
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "other"));

    setenv("MORWICK_HOME", (root / "late").c_str(), 1);
    ASSERT_TRUE(CreateProgramFolder());
    EXPECT_TRUE(SetExeFolderCurrent());
    EXPECT_EQ(CurrentFolder(), RealPath(root / "late"));
}
