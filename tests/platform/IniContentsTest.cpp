#include "platform/FileTestTools.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;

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
    TempFolder folder;
    const std::string path = folder / "Options.ini";
    for (const char* contents : cases) {
        writeFile(path, contents);
        IniFile fromFile;
        ASSERT_TRUE(fromFile.load(path));
        IniFile fromContents;
        fromContents.loadContents(contents);
        EXPECT_EQ(fromContents.contents(), contents);
        EXPECT_EQ(fromContents.contents(), fromFile.contents());
        for (const char* key : {"Width", "k", "x"}) {
            for (const char* section : {"Window", "A", "b"})
                EXPECT_EQ(fromContents.readString(section, key, "-"),
                          fromFile.readString(section, key, "-"))
                    << contents << section << key;
        }
        // New lines take the line end of the contents, as of a file.
        ASSERT_TRUE(fromFile.writeString("New", "Key", "1"));
        ASSERT_TRUE(fromContents.writeString("New", "Key", "1"));
        EXPECT_EQ(fromContents.contents(), fromFile.contents()) << contents;
    }
}

TEST(IniContents, SavesOnlyToAFileThatLoaded) {
    TempFolder folder;
    const std::string path = folder / "Options.ini";
    IniFile ini;
    ini.loadContents("[Window]\nWidth=1\n");
    EXPECT_FALSE(ini.save());

    writeFile(path, "[Window]\nWidth=2\n");
    ASSERT_TRUE(ini.load(path));
    ini.loadContents("[Window]\nWidth=3\n");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(path), "[Window]\nWidth=3\n");
}

struct MixedEndsCase {
    const char* contents;
    const char* section;
    std::vector<std::string> lines; // after the write, as read back
};

// A CR and an LF that meet across a new line must not become one CR LF: the empty line between
// them would be lost.
TEST(IniContents, AWriteKeepsEmptyLinesBetweenMixedLineEnds) {
    const MixedEndsCase cases[] = {
        // The new key ends in CR, the empty line after it in LF.
        {"[A]\rx\n\n[B]", "A", {"[A]", "x", "k=v", "", "[B]"}},
        // The empty line before the new section follows a line ending in CR.
        {"a\nb\r", "S", {"a", "b", "", "[S]", "k=v"}},
        {"[A]\r\n\n[B]\r", "A", {"[A]", "k=v", "", "[B]"}},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.loadContents(c.contents);
        ASSERT_TRUE(ini.writeString(c.section, "k", "v"));
        const std::string written = ini.contents();
        EXPECT_EQ(splitLines(written), c.lines) << c.contents;
        IniFile again;
        again.loadContents(written);
        EXPECT_EQ(again.readString(c.section, "k", "-"), "v") << c.contents;
        EXPECT_EQ(again.contents(), written);
    }
}

} // namespace
