#include "platform/IniFile.h"

#include "platform/FileSystem.h"
#include "platform/FileTestTools.h"
#include "support/ConfinedChild.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::ChildOutcome;
using testing_support::readFile;
using testing_support::runBoundByModes;
using testing_support::writeFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    std::string m_path = m_folder / "Options.ini";
};

struct ReadCase {
    const char* contents;
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(IniFileTest, ReadsKeysAsTheSystemCallDoes) {
    const ReadCase cases[] = {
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
        writeFile(m_path, c.contents);
        IniFile ini;
        ASSERT_TRUE(ini.load(m_path));
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.expected) << c.contents;
        EXPECT_EQ(readIniString(m_path, c.section, c.key, "default"), c.expected) << c.contents;
    }
}

struct WriteCase {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
    const WriteCase cases[] = {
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
        writeFile(m_path, c.before);
        ASSERT_TRUE(writeIniString(m_path, c.section, c.key, c.value)) << c.before;
        EXPECT_EQ(readFile(m_path), c.after) << c.before;
        EXPECT_EQ(readIniString(m_path, c.section, c.key, "none"), c.value) << c.before;
    }
}

TEST_F(IniFileTest, AMissingFileIsCreatedOnWrite) {
    EXPECT_EQ(readIniString(m_path, "Window", "Top", "108"), "108");
    ASSERT_TRUE(writeIniString(m_path, "Window", "Top", "5"));
    ASSERT_TRUE(writeIniString(m_path, "Window", "Left", "6"));
    EXPECT_EQ(readFile(m_path), "[Window]\nTop=5\nLeft=6\n");
}

TEST_F(IniFileTest, ValuesThatWouldNotReadBackAreRefused) {
    const std::string before = "[A]\nx=1\n";
    writeFile(m_path, before);
    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    struct {
        const char* section;
        const char* key;
        const char* value;
    } const refused[] = {
        {"A", "x", "two\nlines"}, {"A", "x", "cr\r"}, {"A", "", "1"},    {"", "x", "1"},
        {"A]", "x", "1"},         {"A", "k=v", "1"},  {"A", "[B]", "1"}, {"A", ";c", "1"},
        {"A\nB", "x", "1"},       {"A", "x\ny", "1"},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(ini.writeString(r.section, r.key, r.value)) << r.key << r.value;
    EXPECT_EQ(ini.contents(), before);
}

TEST_F(IniFileTest, BatchWritesSaveOnce) {
    writeFile(m_path, "[Keep]\na=b\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    ASSERT_TRUE(ini.writeString("Window", "Width", "1"));
    ASSERT_TRUE(ini.writeString("Window", "Height", "2"));
    ASSERT_TRUE(ini.writeString("Keep", "c", "d"));
    EXPECT_EQ(readFile(m_path), "[Keep]\na=b\n") << "nothing written before Save";
    EXPECT_EQ(ini.readString("window", "height", ""), "2");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(m_path), "[Keep]\na=b\nc=d\n\n[Window]\nWidth=1\nHeight=2\n");
}

TEST_F(IniFileTest, SavingLeavesNoTemporaryFileAndKeepsTheMode) {
    writeFile(m_path, "[A]\nx=1\n");
    ASSERT_EQ(chmod(m_path.c_str(), 0640), 0);
    ASSERT_TRUE(writeIniString(m_path, "A", "x", "2"));
    struct stat st;
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int names = 0;
    ASSERT_TRUE(listFolder(m_folder.path(), [&](const FolderItem&) { return ++names, true; }));
    EXPECT_EQ(names, 1);
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverSavedOver) {
    writeFile(m_path, "[A]\nx=1\n");
    ASSERT_EQ(chmod(m_path.c_str(), 0200), 0);
    const ChildOutcome outcome = runBoundByModes(
        [&] {
            IniFile ini;
            const bool loaded = ini.load(m_path);
            const bool written = ini.writeString("A", "y", "2");
            const bool saved = ini.save();
            const bool writtenThrough = writeIniString(m_path, "A", "y", "2");
            return std::string(loaded ? "L" : "-") + (written ? "W" : "-") + (saved ? "S" : "-") +
                   (writtenThrough ? "F" : "-");
        },
        m_folder.path());
    if (outcome.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_EQ(outcome.kind, ChildOutcome::Done) << outcome.text;
    // Not loaded, changed in memory, but neither saved nor written over.
    EXPECT_EQ(outcome.text, "-W--");
    ASSERT_EQ(chmod(m_path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(m_path), "[A]\nx=1\n");
}

TEST_F(IniFileTest, AFolderInTheWayIsNotAFile) {
    ASSERT_EQ(mkdir(m_path.c_str(), 0700), 0);
    IniFile ini;
    EXPECT_FALSE(ini.load(m_path));
    EXPECT_FALSE(writeIniString(m_path, "A", "x", "1"));
    struct stat st;
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(IniFileTest, AFifoIsNeitherReadNorReplaced) {
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    const bool loaded = testing_support::callOnFifo(m_path, [&] {
        IniFile ini;
        return ini.load(m_path);
    });
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(writeIniString(m_path, "A", "x", "1"));
    struct stat st;
    ASSERT_EQ(stat(m_path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
