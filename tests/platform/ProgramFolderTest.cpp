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

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::writeFile;

namespace {

std::string currentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// Saves and restores the variables the program folder depends on, and the current folder.
class ProgramFolderEnv : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : m_names) {
            const char* value = std::getenv(name);
            m_saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        m_startFolder = currentFolder();
        ASSERT_FALSE(m_startFolder.empty());
    }
    void TearDown() override {
        for (std::size_t i = 0; i < m_saved.size(); ++i)
            set(m_names[i], m_saved[i]);
        EXPECT_EQ(chdir(m_startFolder.c_str()), 0);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    static constexpr const char* m_names[] = {"MORWICK_HOME", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::optional<std::string>> m_saved;
    std::string m_startFolder;
};

struct EnvCase {
    std::optional<std::string> morwickHome, xdgConfigHome, home;
    std::string expected;
};

const EnvCase EnvCases[] = {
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
        SCOPED_TRACE(c.expected);
        set("MORWICK_HOME", c.morwickHome);
        set("XDG_CONFIG_HOME", c.xdgConfigHome);
        set("HOME", c.home);
        EXPECT_EQ(programFolder(), c.expected);
    }
}

TEST_F(ProgramFolderEnv, WithoutHomeTheUsersHomeFolderIsUsed) {
    unsetenv("MORWICK_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    const std::string folder = programFolder();
    ASSERT_GE(folder.size(), std::string("/.config/zelbos-morwick/").size());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(folder.ends_with("/.config/zelbos-morwick/")) << folder;
}

TEST_F(ProgramFolderEnv, RelativeMorwickHomeStaysTheSameFolderAfterChangingFolders) {
    setenv("MORWICK_HOME", "conf", 1);
    const std::string before = programFolder();
    EXPECT_EQ(before, m_startFolder + "/conf/");
    TempFolder elsewhere;
    ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
    EXPECT_EQ(programFolder(), before);
}

TEST_F(ProgramFolderEnv, CreateMakesTheFolderWithItsParents) {
    TempFolder root;
    setenv("MORWICK_HOME", (root / "a/b/c").c_str(), 1);
    EXPECT_TRUE(createProgramFolder());
    EXPECT_TRUE(folderExists(root / "a/b/c"));
    struct stat st;
    ASSERT_EQ(stat((root / "a/b/c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(createProgramFolder()); // already there
}

TEST_F(ProgramFolderEnv, CreateFailsWhereAFileStandsInTheWay) {
    TempFolder root;
    writeFile(root / "file", "keep");
    setenv("MORWICK_HOME", (root / "file/sub").c_str(), 1);
    EXPECT_FALSE(createProgramFolder());
    setenv("MORWICK_HOME", (root / "file").c_str(), 1);
    EXPECT_FALSE(createProgramFolder());
    EXPECT_EQ(testing_support::readFile(root / "file"), "keep");
}

TEST_F(ProgramFolderEnv, SetCurrentFollowsTheProgramFolder) {
    TempFolder root;
    setenv("MORWICK_HOME", (root / "one").c_str(), 1);
    EXPECT_FALSE(setExeFolderCurrent()); // not created yet
    EXPECT_EQ(currentFolder(), m_startFolder);

    ASSERT_TRUE(createProgramFolder());
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "one"));
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "one"));

    // A change of the folder is never skipped, also back to one visited before.
    setenv("MORWICK_HOME", (root / "two").c_str(), 1);
    ASSERT_TRUE(createProgramFolder());
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "two"));
    setenv("MORWICK_HOME", (root / "one").c_str(), 1);
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "one"));

    setenv("MORWICK_HOME", (root / "missing").c_str(), 1);
    EXPECT_FALSE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "one"));
}

TEST_F(ProgramFolderEnv, SetCurrentFromManyThreads) {
    TempFolder root;
    setenv("MORWICK_HOME", (root / "home").c_str(), 1);
    ASSERT_TRUE(createProgramFolder());
    std::vector<std::thread> threads;
    std::vector<char> results(8, 0);
    for (char& result : results)
        threads.emplace_back([&result] {
            bool all = true;
            for (int i = 0; i < 200; ++i)
                all = setExeFolderCurrent() && all;
            result = all ? 1 : 0;
        });
    for (auto& thread : threads)
        thread.join();
    for (char ok : results)
        EXPECT_TRUE(ok);
    EXPECT_EQ(currentFolder(), realPath(root / "home"));
}

// A folder that could not be made current is not tried again, also once it exists, until
// the program creates its folder itself; another folder is tried at once.
TEST_F(ProgramFolderEnv, AFailureIsRememberedUntilTheProgramCreatesItsFolder) {
    TempFolder root;
    setenv("MORWICK_HOME", (root / "late").c_str(), 1);
    EXPECT_FALSE(setExeFolderCurrent());
    ASSERT_EQ(mkdir((root / "late").c_str(), 0700), 0);
    EXPECT_FALSE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), m_startFolder);

    setenv("MORWICK_HOME", (root / "other").c_str(), 1);
    ASSERT_EQ(mkdir((root / "other").c_str(), 0700), 0);
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "other"));

    setenv("MORWICK_HOME", (root / "late").c_str(), 1);
    ASSERT_TRUE(createProgramFolder());
    EXPECT_TRUE(setExeFolderCurrent());
    EXPECT_EQ(currentFolder(), realPath(root / "late"));
}
