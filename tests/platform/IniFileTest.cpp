#include "platform/IniFile.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testing_support::ReadFile;
using testing_support::RunBoundByModes;
using testing_support::TChildOutcome;
using testing_support::WriteFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TTempFolder folder;
    std::string path = folder / "Options.ini";
};

struct TReadCase {
    const char* Contents;
    const char* Section;
    const char* Key;
    const char* Expected;
};

TEST_F(IniFileTest, ReadsKeysAsTheSystemCallDoes) {
    const TReadCase cases[] = {
        {"[Window]\r\nWidth=640\r\n", "Window", "Width", "640"},
        {"[Window]\r\nWidth=640\r\n", "WINDOW", "width", "640"},
        {"[window]\nWIDTH=640\n", "Window", "Width", "640"},
        {"[Window]\rWidth=640\r", "Window", "Width", "640"},
        {"[Window]\nWidth=640", "Window", "Width", "640"},
        {"  [ Window ]  \n  Width  =  640  \n", "Window", "Width", "640"},
        {"[Window]\nWidth=\n", "Window", "Width", ""},
        {"[Window]\nWidth=a=b\n", "Window", "Width", "a=b"},
        {"[Window]\nHeight=1\n", "Window", "Width", "default"},
        {"[Other]\nWidth=1\n", "Window", "Width", "default"},
        {"Width=1\n[Window]\n", "Window", "Width", "default"},
        {"[Window]\n;Width=1\n", "Window", "Width", "default"},
        {"[Window]\nWidth=1\n[Next]\nWidth=2\n", "Next", "Width", "2"},
        {"[Window]\nWidth=1\nWidth=2\n", "Window", "Width", "1"},
        {"[Window]\nWidth=1\n[Window]\nWidth=2\n", "Window", "Width", "1"},
        {"\xEF\xBB\xBF[Window]\nWidth=7\n", "Window", "Width", "7"},
        {"[Dialogs]\nOpenDialog=/home/a b/Music\n", "Dialogs", "OpenDialog", "/home/a b/Music"},
        {"", "Window", "Width", "default"},
    };
    for (const auto& c : cases) {
        WriteFile(path, c.Contents);
        TIniFile ini;
        ASSERT_TRUE(ini.Load(path));
        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "default"), c.Expected) << c.Contents;
        EXPECT_EQ(ReadIniString(path, c.Section, c.Key, "default"), c.Expected) << c.Contents;
    }
}

struct TWriteCase {
    const char* Before;
    const char* Section;
    const char* Key;
    const char* Value;
    const char* After;
};

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
    const TWriteCase cases[] = {
        // changed in place, the key's spelling and the comment kept
        {"; mine\r\n[window]\r\nwidth = 640\r\nX=1\r\n", "Window", "Width", "800",
         "; mine\r\n[window]\r\nwidth =800\r\nX=1\r\n"},
        // a new key after the section's last line, before the blank line ahead of the next
        {"[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        // a new section at the end, after a blank line
        {"[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n\n[B]\ny=2\n"},
        // a last line without its line end gets one
        {"[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        // the file's own line ends for new lines
        {"[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        // unknown lines, even ones without "=", stay
        {"[A]\ngarbage\n", "A", "y", "2", "[A]\ngarbage\ny=2\n"},
        // an empty section receives its first key
        {"[A]\n[B]\n", "A", "y", "2", "[A]\ny=2\n[B]\n"},
        {"", "Window", "Left", "0", "[Window]\nLeft=0\n"},
    };
    for (const auto& c : cases) {
        WriteFile(path, c.Before);
        ASSERT_TRUE(WriteIniString(path, c.Section, c.Key, c.Value)) << c.Before;
        EXPECT_EQ(ReadFile(path), c.After) << c.Before;
        EXPECT_EQ(ReadIniString(path, c.Section, c.Key, "none"), c.Value) << c.Before;
    }
}

TEST_F(IniFileTest, AMissingFileIsCreatedOnWrite) {
    EXPECT_EQ(ReadIniString(path, "Window", "Top", "108"), "108");
    ASSERT_TRUE(WriteIniString(path, "Window", "Top", "5"));
    ASSERT_TRUE(WriteIniString(path, "Window", "Left", "6"));
    EXPECT_EQ(ReadFile(path), "[Window]\nTop=5\nLeft=6\n");
}

TEST_F(IniFileTest, ValuesThatWouldNotReadBackAreRefused) {
    const std::string before = "[A]\nx=1\n";
    WriteFile(path, before);
    TIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    struct {
        const char* Section;
        const char* Key;
        const char* Value;
    } const refused[] = {
        {"A", "x", "two\nlines"}, {"A", "x", "cr\r"}, {"A", "", "1"},    {"", "x", "1"},
        {"A]", "x", "1"},         {"A", "k=v", "1"},  {"A", "[B]", "1"}, {"A", ";c", "1"},
        {"A\nB", "x", "1"},       {"A", "x\ny", "1"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(ini.WriteString(r.Section, r.Key, r.Value)) << r.Key << r.Value;
    EXPECT_EQ(ini.Contents(), before);
}

TEST_F(IniFileTest, BatchWritesSaveOnce) {
    WriteFile(path, "[Keep]\na=b\n");
    TIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ASSERT_TRUE(ini.WriteString("Window", "Width", "1"));
    ASSERT_TRUE(ini.WriteString("Window", "Height", "2"));
    ASSERT_TRUE(ini.WriteString("Keep", "c", "d"));
    EXPECT_EQ(ReadFile(path), "[Keep]\na=b\n") << "nothing written before Save";
    EXPECT_EQ(ini.ReadString("window", "height", ""), "2");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(path), "[Keep]\na=b\nc=d\n\n[Window]\nWidth=1\nHeight=2\n");
}

TEST_F(IniFileTest, SavingLeavesNoTemporaryFileAndKeepsTheMode) {
    WriteFile(path, "[A]\nx=1\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteIniString(path, "A", "x", "2"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int names = 0;
    ASSERT_TRUE(ListFolder(folder.Path(), [&](const TFolderItem&) { return ++names, true; }));
    EXPECT_EQ(names, 1);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverSavedOver) {
    WriteFile(path, "[A]\nx=1\n");
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    const TChildOutcome outcome = RunBoundByModes(
        [&] {
            TIniFile ini;
            const bool loaded = ini.Load(path);
            const bool written = ini.WriteString("A", "y", "2");
            const bool saved = ini.Save();
            const bool writtenThrough = WriteIniString(path, "A", "y", "2");
            return std::string(loaded ? "L" : "-") + (written ? "W" : "-") + (saved ? "S" : "-") +
                   (writtenThrough ? "F" : "-");
        },
        folder.Path());
    if (outcome.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << outcome.Text;
    ASSERT_EQ(outcome.Kind, TChildOutcome::Done) << outcome.Text;
    // Not loaded, changed in memory, but neither saved nor written over.
    EXPECT_EQ(outcome.Text, "-W--");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(path), "[A]\nx=1\n");
}

TEST_F(IniFileTest, AFolderInTheWayIsNotAFile) {
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    TIniFile ini;
    EXPECT_FALSE(ini.Load(path));
    EXPECT_FALSE(WriteIniString(path, "A", "x", "1"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(IniFileTest, AFifoIsNeitherReadNorReplaced) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const bool loaded = testing_support::CallOnFifo(path, [&] {
        TIniFile ini;
        return ini.Load(path);
    });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(WriteIniString(path, "A", "x", "1"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
