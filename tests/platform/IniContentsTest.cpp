#include "platform/FileTestTools.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using testing_support::ReadFile;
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
    TTempFolder folder;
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
    TTempFolder folder;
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

struct TMixedEndsCase {
    const char* Contents;
    const char* Section;
    std::vector<std::string> Lines; // after the write, as read back
};

// A CR and an LF that meet across a new line must not become one CR LF: the empty line between
// them would be lost.
TEST(IniContents, AWriteKeepsEmptyLinesBetweenMixedLineEnds) {
    const TMixedEndsCase cases[] = {
        // The new key ends in CR, the empty line after it in LF.
        {"[A]\rx\n\n[B]", "A", {"[A]", "x", "k=v", "", "[B]"}},
        // The empty line before the new section follows a line ending in CR.
        {"a\nb\r", "S", {"a", "b", "", "[S]", "k=v"}},
        {"[A]\r\n\n[B]\r", "A", {"[A]", "k=v", "", "[B]"}},
    };
    for (const auto& c : cases) {
        TIniFile ini;
        ini.LoadContents(c.Contents);
        ASSERT_TRUE(ini.WriteString(c.Section, "k", "v"));
        const std::string written = ini.Contents();
        EXPECT_EQ(SplitLines(written), c.Lines) << c.Contents;
        TIniFile again;
        again.LoadContents(written);
        EXPECT_EQ(again.ReadString(c.Section, "k", "-"), "v") << c.Contents;
        EXPECT_EQ(again.Contents(), written);
    }
}

} // namespace
