// The option and history files as a crash, another program or a user may leave them: random
// bytes (NULs, 0xFF, lone CRs), cut off at any byte, a million lines, 50 MB of junk, one line
// of 10 MB. They load without a crash by the usual rules, every line the program does not own
// comes back as it was, and a history's bytes come back byte for byte. The files are made here.

#include "platform/FileContents.h"
#include "platform/FileTestTools.h"
#include "platform/IniFile.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::platform;

using namespace platform;
using testing_support::readFile;
using testing_support::writeFile;
using Lines = std::vector<std::string>;

namespace {

// Bytes of every value, half of them from the ones that matter to a line or INI parser.
std::string junk(std::mt19937& random, std::size_t length) {
    static constexpr char Special[] = {'\0', '\xFF', '\r', '\n', '[', ']', '=', ';', ' ', '\xC3'};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> special(0, sizeof Special - 1);
    std::string theJunk(length, '\0');
    for (char& c : theJunk)
        c = byte(random) % 2 == 0 ? Special[special(random)] : static_cast<char>(byte(random));
    return theJunk;
}

// A line of random bytes with no line end in it, sometimes empty.
std::string junkLine(std::mt19937& random) {
    std::string line = junk(random, std::uniform_int_distribution<std::size_t>(0, 40)(random));
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
    return line;
}

// The keys the window writes, section by section, with values of the kinds it writes.
struct Key {
    const char* section;
    const char* key;
    const char* value;
};
constexpr Key ProgramKeys[] = {
    {"Dialogs", "BrowseForFolderDialog", "/home/some one/Music/"},
    {"Dialogs", "OpenDialog", "/media/\xC3\xA9t\xC3\xA9"},
    {"CheckBoxes", "MatchCase", "1"},
    {"CheckBoxes", "Wildcards", "0"},
    {"RadioBoxes", "Case3", "1"},
    {"Columns", "Column0", "160"},
    {"Columns", "Column3", "100"},
    {"Window", "WindowState", "0"},
    {"Window", "Width", "685"},
    {"Window", "Top", "108"},
};

void writeProgramKeys(IniFile& ini, const char* suffix = "") {
    for (const Key& key : ProgramKeys)
        ASSERT_TRUE(ini.writeString(key.section, key.key, std::string(key.value) + suffix))
            << key.key;
}

void expectProgramKeys(const std::string& m_path, const char* suffix = "") {
    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    for (const Key& key : ProgramKeys)
        EXPECT_EQ(ini.readString(key.section, key.key, "(none)"), std::string(key.value) + suffix)
            << key.key;
}

class BadInputTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    std::string m_path = m_folder / "Options.ini";
};

// Random bytes load as lines that give the file back unchanged; a value never spans a line;
// the keys written afterwards follow the whole of the old file and read back.
TEST_F(BadInputTest, RandomBytesInAnOptionFileAreKeptAndTheKeysAdded) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const std::string theJunk = junk(random, std::size_t{seed} * 67);
        writeFile(m_path, theJunk);
        IniFile ini;
        ASSERT_TRUE(ini.load(m_path)) << seed;
        EXPECT_EQ(ini.contents(), theJunk) << seed;
        for (const Key& key : ProgramKeys)
            EXPECT_EQ(ini.readString(key.section, key.key, "").find_first_of("\r\n"),
                      std::string::npos);
        writeProgramKeys(ini);
        ASSERT_TRUE(ini.save()) << seed;
        EXPECT_TRUE(readFile(m_path).starts_with(theJunk)) << seed;
        expectProgramKeys(m_path);
    }
}

struct BinaryCase {
    std::string contents;
    std::string expected; // of Window/Width; "(none)" when not found
};

// Bytes around the names and values: a name holding a NUL or 0xFF is another name; a value is
// its bytes, whatever they are.
TEST_F(BadInputTest, BinaryBytesInNamesAndValues) {
    using namespace std::string_literals;
    const BinaryCase cases[] = {
        {"[Win\0dow]\nWidth=5\n"s, "(none)"},
        {"[Window]\nWid\0th=5\n"s, "(none)"},
        {"[Window]\n\xFF\xFE=1\nWidth=5\n"s, "5"},
        {"[Window]\nWidth=5\0junk\n"s, "5\0junk"s},
        {"[Window]\nWidth=\xC3\n"s, "\xC3"},
        {"\xFF\xFE[\0W\0i\0n\0d\0o\0w\0]\0\n"s, "(none)"}, // UTF-16
        {"[Window]\r\r\r\nWidth=7\r"s, "7"},
        {"\0\0\0\n[Window]\nWidth=8"s, "8"},
        {"[Window]\n\0Width=9\nWidth=10\n"s, "10"},
    };
    for (const auto& c : cases) {
        writeFile(m_path, c.contents);
        IniFile ini;
        ASSERT_TRUE(ini.load(m_path));
        EXPECT_EQ(ini.readString("Window", "Width", "(none)"), c.expected) << c.contents;
        EXPECT_EQ(ini.contents(), c.contents);
        // A value with a NUL is written and read back as it is.
        ASSERT_TRUE(ini.writeString("Dialogs", "OpenDialog", "a\0b\xFF"s));
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readIniString(m_path, "Dialogs", "OpenDialog", ""), "a\0b\xFF"s);
    }
}

// The window's file cut off at every byte, as a crash of another writer or a full disk leaves
// it: a key whose "=" is there reads as much of its value as is there (less trailing blanks),
// any other key as missing. Writing the keys again gives them back whole, and every foreign
// line that was there whole is still there.
TEST_F(BadInputTest, AnOptionFileCutOffAnywhere) {
    const std::string foreign[] = {"; kept by hand", "[Mine]", "Key=Value"};
    struct Place {
        std::size_t equals; // offset of the "="
        std::string value;
    };
    std::string whole = foreign[0] + "\r\n";
    std::vector<Place> places;
    std::vector<std::size_t> foreignEnds = {foreign[0].size()};
    std::string_view section;
    for (const Key& theKey : ProgramKeys) {
        if (section != theKey.section) {
            if (section == "Dialogs")
                for (const std::string* line : {&foreign[1], &foreign[2]}) {
                    whole += *line;
                    foreignEnds.push_back(whole.size());
                    whole += "\r\n";
                }
            section = theKey.section;
            whole += "[" + std::string(section) + "]\r\n";
        }
        whole += theKey.key;
        places.push_back({whole.size(), theKey.value});
        whole += "=" + std::string(theKey.value) + "\r\n";
    }

    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const std::string prefix = whole.substr(0, cut);
        writeFile(m_path, prefix);
        IniFile ini;
        ASSERT_TRUE(ini.load(m_path)) << cut;
        for (std::size_t k = 0; k < places.size(); ++k) {
            std::string expected = "(none)";
            if (cut > places[k].equals) {
                expected = places[k].value.substr(0, cut - places[k].equals - 1);
                while (expected.ends_with(' '))
                    expected.pop_back();
            }
            EXPECT_EQ(ini.readString(ProgramKeys[k].section, ProgramKeys[k].key, "(none)"),
                      expected)
                << ProgramKeys[k].key << " cut at " << cut;
        }
        writeProgramKeys(ini);
        ASSERT_TRUE(ini.save());
        expectProgramKeys(m_path);
        const Lines saved = splitLines(readFile(m_path));
        for (std::size_t f = 0; f < std::size(foreign); ++f) {
            if (foreignEnds[f] <= cut) {
                EXPECT_NE(std::find(saved.begin(), saved.end(), foreign[f]), saved.end())
                    << foreign[f] << " cut at " << cut;
            }
        }
    }
}

std::string readWhole(const std::string& m_path) {
    std::string contents;
    EXPECT_EQ(readFileContents(m_path, contents), ReadFileResult::Ok);
    return contents;
}

// A million lines before the window's keys: read, written and saved, with every line but the
// one the program owns first and as it was.
TEST_F(BadInputTest, AMillionLinesInAnOptionFile) {
    std::string million = "[Junk]\r\n";
    for (int i = 0; i < 1'000'000; ++i)
        million += (i % 2 ? "junk" + std::to_string(i) + "=value" : "; line " + std::to_string(i)) +
                   "\r\n";
    const std::string own = "[Window]\r\nWidth=640\r\n";
    writeFile(m_path, million + own);
    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    EXPECT_EQ(ini.readString("window", "width", ""), "640");
    EXPECT_EQ(ini.readString("Junk", "junk999999", ""), "value");
    writeProgramKeys(ini, "7");
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(readWhole(m_path).starts_with(million + "[Window]\r\nWidth=6857\r\n"));
    expectProgramKeys(m_path, "7");
}

// 20 MB of random bytes: loaded whole and given back unchanged, with the keys after them.
TEST_F(BadInputTest, MegabytesOfJunkInAnOptionFile) {
    std::mt19937 random(50);
    const std::string block = junk(random, std::size_t{1} << 20);
    std::string theJunk;
    for (int i = 0; i < 20; ++i)
        theJunk += block;
    writeFile(m_path, theJunk);
    IniFile ini;
    ASSERT_TRUE(ini.load(m_path));
    EXPECT_TRUE(ini.contents() == theJunk);
    ASSERT_TRUE(ini.writeString("Window", "Width", "685"));
    ASSERT_TRUE(ini.save());
    EXPECT_TRUE(readWhole(m_path).starts_with(theJunk));
    EXPECT_EQ(readIniString(m_path, "Window", "Width", ""), "685");
}

// Lines of random bytes (NULs, 0xFF, cut-off and invalid UTF-8, UTF-8 forms of surrogates)
// between CR, LF and CR LF in any mix: read back as exactly those lines, and written as those
// bytes, every line ended by CR LF.
TEST_F(BadInputTest, HistoryLinesOfAnyBytesComeBackByteForByte) {
    using namespace std::string_literals;
    const std::string awkward[] = {
        ""s,
        "\0"s,
        "a\0b"s,
        "\xFF\xFE"s,
        "caf\xC3"s,
        "\xE2\x82"s,
        "\xED\xB2\x80"s,
        "\xF4\x90\x80\x80"s,
        "\xC0\xAF"s,
        "\xF8\x88\x80\x80\x80"s,
        "\xEF\xBB\xBF"s,
        "\t \x7F"s,
    };
    const std::string ends[] = {"\r\n", "\n", "\r"};
    const std::string history = m_folder / "edSearchWhat.rec";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Lines lines;
        for (unsigned i = 0; i < seed * 5; ++i)
            lines.push_back(i % 4 == 0 ? awkward[(seed + i) % std::size(awkward)]
                                       : junkLine(random));
        std::string contents;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string end = ends[random() % 3];
            // A CR followed by the LF of an empty line would be one CR LF.
            if (end == "\r" && i + 1 < lines.size() && lines[i + 1].empty())
                end = "\r\n";
            contents += lines[i] + end;
        }
        // A last line without its line end is a line all the same.
        if (seed % 2 == 0 && !lines.back().empty())
            contents.erase(contents.find_last_not_of("\r\n") + 1);

        writeFile(history, contents);
        Lines read;
        ASSERT_EQ(readTextLines(history, read), ReadFileResult::Ok);
        EXPECT_EQ(read, lines) << seed;
        ASSERT_TRUE(writeTextLines(history, read));
        EXPECT_EQ(readFile(history), joinLinesCrLf(lines)) << seed;
    }
}

// Raw random bytes: no line holds a line end, the lines are the bytes less their line ends,
// and what is written reads back as the same lines.
TEST_F(BadInputTest, HistoryFileOfRandomBytes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const std::string theJunk = junk(random, std::size_t{seed} * 101);
        const Lines lines = splitLines(theJunk);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            joined += line;
        }
        std::string bare = theJunk;
        std::erase_if(bare, [](char c) { return c == '\r' || c == '\n'; });
        EXPECT_EQ(joined, bare) << seed;
        EXPECT_EQ(splitLines(joinLinesCrLf(lines)), lines) << seed;
    }
}

// 100,000 lines and one line of 10 MB, in CR LF: read and written back byte for byte.
TEST_F(BadInputTest, HugeHistoryFile) {
    const std::string history = m_folder / "edReplaceWith.rec";
    std::mt19937 random(100);
    std::string contents;
    for (int i = 0; i < 100'000; ++i) {
        contents += i == 50'000 ? std::string(10u << 20, 'y') : junkLine(random);
        contents += "\r\n";
    }
    writeFile(history, contents);
    Lines read;
    ASSERT_EQ(readTextLines(history, read), ReadFileResult::Ok);
    ASSERT_EQ(read.size(), 100'000u);
    EXPECT_EQ(read[50'000].size(), 10u << 20);
    ASSERT_TRUE(writeTextLines(history, read));
    EXPECT_TRUE(readWhole(history) == contents);
}

} // namespace
