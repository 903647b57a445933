#include "filelist/WorkPart.h"

#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;

namespace {

TEST(workPart, SplitsAtTheLastDot) {
    const struct {
        TextView name;
        TextView namePart;
        TextView extension;
        bool hasDot;
    } cases[] = {
        {U"song.mp3", U"song", U"mp3", true},
        {U"archive.tar.gz", U"archive.tar", U"gz", true},
        {U"README", U"README", U"", false},
        {U".htaccess", U"", U"htaccess", true},
        {U"notes.", U"notes", U"", true},
        {U"", U"", U"", false},
        {U"caf\u00e9.\u00e9t\u00e9", U"caf\u00e9", U"\u00e9t\u00e9", true},
    };
    for (const auto& c : cases) {
        const NameParts parts = splitName(c.name);
        EXPECT_EQ(parts.namePart, c.namePart) << toUtf8(c.name);
        EXPECT_EQ(parts.extension, c.extension) << toUtf8(c.name);
        EXPECT_EQ(parts.hasDot, c.hasDot) << toUtf8(c.name);
        EXPECT_EQ(workPart(c.name, WorkMode::Name), c.namePart);
        EXPECT_EQ(workPart(c.name, WorkMode::Extension), c.extension);
        EXPECT_EQ(workPart(c.name, WorkMode::Whole), c.name);
        // The extension agrees with the text tool's.
        EXPECT_EQ(workPart(c.name, WorkMode::Extension), extensionOnly(c.name)) << toUtf8(c.name);
    }
}

TEST(workPart, WritingReplacesOnlyTheWorkPart) {
    const struct {
        TextView name;
        WorkMode mode;
        TextView part;
        TextView result;
    } cases[] = {
        {U"song.mp3", WorkMode::Name, U"Track 01", U"Track 01.mp3"},
        {U"song.mp3", WorkMode::Extension, U"MP3", U"song.MP3"},
        {U"song.mp3", WorkMode::Whole, U"a.b.c", U"a.b.c"},
        {U"archive.tar.gz", WorkMode::Name, U"x", U"x.gz"},
        {U".htaccess", WorkMode::Name, U"x", U"x.htaccess"},
        {U"README", WorkMode::Extension, U"txt", U"README.txt"},
        {U"song.mp3", WorkMode::Extension, U"", U"song."},
        {U"song.mp3", WorkMode::Name, U"", U".mp3"},
        {U"README", WorkMode::Name, U"READ.ME", U"READ.ME"},
        {U"a.b", WorkMode::Name, U"c.d", U"c.d.b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withWorkPart(c.name, c.mode, c.part), c.result)
            << toUtf8(c.name) << " <- " << toUtf8(c.part);
}

// Batch operations write back every entry they visit: an unchanged work part must leave the name
// as it was (no dot appears on README in extension or name mode).
TEST(workPart, WritingBackTheUnchangedPartKeepsTheName) {
    for (TextView name : {U"song.mp3", U"README", U"notes.", U".htaccess", U"a.b.c", U"", U"."}) {
        for (WorkMode mode : {WorkMode::Name, WorkMode::Extension, WorkMode::Whole})
            EXPECT_EQ(withWorkPart(name, mode, workPart(name, mode)), name)
                << toUtf8(name) << " mode " << static_cast<int>(mode);
    }
}

TEST(workPart, ListReadsAndWritesTheWorkPartOfAnEntry) {
    FileList list;
    list.addEntry(U"/m/archive.tar.gz", -1, 0);
    EXPECT_EQ(list.getWorkPart(0, WorkMode::Name), U"archive.tar");
    EXPECT_EQ(list.getWorkPart(0, WorkMode::Extension), U"gz");
    list.setWorkPart(0, WorkMode::Name, U"x");
    EXPECT_EQ(list.name(0), U"x.gz");
    EXPECT_EQ(list.originalName(0), U"archive.tar.gz");
    EXPECT_EQ(list.report(0), U""); // the caller reports
    EXPECT_EQ(list.getWorkPart(1, WorkMode::Whole), U"");
}

// The in-place forms and the copying ones are one rule: for every name, mode and part each
// comes out as the name's split at its last dot says, and the in-place write keeps no trace of
// the room's earlier text.
TEST(workPart, EveryNameAndModeFollowsTheSplit) {
    const TextView names[] = {
        U"song.mp3", U"archive.tar.gz", U"README", U".htaccess", U"notes.", U"", U".", U"a..b"};
    const TextView parts[] = {U"", U"x", U"a.b", U".", U"Track 01"};
    for (TextView name : names) {
        const NameParts split = splitName(name);
        for (WorkMode mode : {WorkMode::Name, WorkMode::Extension, WorkMode::Whole}) {
            const Text expectedPart = mode == WorkMode::Name        ? split.namePart
                                      : mode == WorkMode::Extension ? split.extension
                                                                    : Text(name);
            EXPECT_EQ(workPart(name, mode), expectedPart) << toUtf8(name);
            EXPECT_EQ(workPartView(name, mode), expectedPart) << toUtf8(name);
            for (TextView part : parts) {
                Text expected;
                if (mode == WorkMode::Name) {
                    expected = Text(part) + (split.hasDot ? U"." + split.extension : Text());
                } else if (mode == WorkMode::Extension) {
                    expected = split.namePart;
                    if (split.hasDot || !part.empty())
                        expected += U"." + Text(part);
                } else {
                    expected = Text(part);
                }
                EXPECT_EQ(withWorkPart(name, mode, part), expected)
                    << toUtf8(name) << " mode " << static_cast<int>(mode) << " <- " << toUtf8(part);
                Text inPlace = U"room left from before";
                inPlace.assign(name);
                replaceWorkPart(inPlace, mode, part);
                EXPECT_EQ(inPlace, expected) << toUtf8(name) << " <- " << toUtf8(part);
            }
        }
    }
}

// The list reads and writes work parts through the same rule, also into a buffer with room.
TEST(workPart, ListReadsIntoRoomAndWritesByTheRule) {
    FileList list;
    list.addEntry(U"/m/entry", -1, 0);
    for (TextView name : {U"archive.tar.gz", U"README", U"notes."}) {
        for (WorkMode mode : {WorkMode::Name, WorkMode::Extension, WorkMode::Whole}) {
            list.setName(0, name);
            Text into = U"room left from before";
            list.getWorkPart(0, mode, into);
            EXPECT_EQ(into, workPart(name, mode)) << toUtf8(name);
            list.getWorkPart(1, mode, into);
            EXPECT_EQ(into, U""); // outside the list
            list.setWorkPart(0, mode, U"a.b");
            EXPECT_EQ(list.name(0), withWorkPart(name, mode, U"a.b")) << toUtf8(name);
        }
    }
}

TEST(WorkButtons, AtLeastOneButtonStaysDown) {
    const struct {
        WorkButton click;
        WorkMode mode;
    } steps[] = {
        {WorkButton::Name, WorkMode::Extension}, // releasing the only one presses the other
        {WorkButton::Name, WorkMode::Whole},     {WorkButton::Name, WorkMode::Extension},
        {WorkButton::Ext, WorkMode::Name},       {WorkButton::Ext, WorkMode::Whole},
        {WorkButton::Ext, WorkMode::Name},       {WorkButton::Name, WorkMode::Extension},
    };
    WorkButtons buttons;
    EXPECT_EQ(buttons.mode(), WorkMode::Name);
    EXPECT_TRUE(buttons.nameDown());
    EXPECT_FALSE(buttons.extDown());
    int step = 0;
    for (const auto& s : steps) {
        buttons.click(s.click);
        EXPECT_EQ(buttons.mode(), s.mode) << "step " << step++;
        EXPECT_TRUE(buttons.nameDown() || buttons.extDown());
        EXPECT_EQ(buttons.nameDown(), s.mode != WorkMode::Extension);
        EXPECT_EQ(buttons.extDown(), s.mode != WorkMode::Name);
    }
}

} // namespace
