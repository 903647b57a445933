#include "platform/IniFile.h"
#include "platform/TestFolder.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using testing_support::ReadFile;
using testing_support::TTestFolder;
using testing_support::WriteFile;

namespace {

// Contents handed in are taken exactly as a file of those bytes is.
TEST(IniContents, LoadsAsFromAFileAndGivesTheBytesBack) {
    const char* cases[] = {
        "",
        "[Window]\r\nWidth=640\r\n",
        "[Window]\nWidth=640",
        "\xEF\xBB\xBF; note\n[a]\rk = v \r\n\r\n[b]\nx=1\r",
        "\r\n\n\r\r\n",
    };
    TTestFolder folder;
    const std::string path = folder / "Options.ini";
    for (const char* contents : cases) {
        WriteFile(path, contents);
        TIniFile fromFile;
        ASSERT_TRUE(fromFile.Load(path));
        TIniFile fromContents;
        fromContents.LoadContents(contents);
        EXPECT_EQ(fromContents.Contents(), contents);
        EXPECT_EQ(fromContents.Contents(), fromFile.Contents());
        for (const char* key : {"Width", "k", "x"}) {
            for (const char* section : {"Window", "A", "b"})
                EXPECT_EQ(fromContents.ReadString(section, key, "-"),
                          fromFile.ReadString(section, key, "-"))
                    << contents << section << key;
        }
        // New lines take the line end of the contents, as of a file.
        ASSERT_TRUE(fromFile.WriteString("New", "Key", "1"));
        ASSERT_TRUE(fromContents.WriteString("New", "Key", "1"));
        EXPECT_EQ(fromContents.Contents(), fromFile.Contents()) << contents;
    }
}

TEST(IniContents, SavesOnlyToAFileThatLoaded) {
    TTestFolder folder;
    const std::string path = folder / "Options.ini";
    TIniFile ini;
    ini.LoadContents("[Window]\nWidth=1\n");
    EXPECT_FALSE(ini.Save());

    WriteFile(path, "[Window]\nWidth=2\n");
    ASSERT_TRUE(ini.Load(path));
    ini.LoadContents("[Window]\nWidth=3\n");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(path), "[Window]\nWidth=3\n");
}

} // namespace
