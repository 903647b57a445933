#include "filelist/WorkPart.h"

#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkPart, SplitsAtTheLastDot) {
    const struct {
        TTextView name;
        TTextView namePart;
        TTextView extension;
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
        const TNameParts parts = SplitName(c.name);
        EXPECT_EQ(parts.NamePart, c.namePart) << ToUtf8(c.name);
        EXPECT_EQ(parts.Extension, c.extension) << ToUtf8(c.name);
        EXPECT_EQ(parts.HasDot, c.hasDot) << ToUtf8(c.name);
        EXPECT_EQ(WorkPart(c.name, TWorkMode::Name), c.namePart);
        EXPECT_EQ(WorkPart(c.name, TWorkMode::Extension), c.extension);
        EXPECT_EQ(WorkPart(c.name, TWorkMode::Whole), c.name);
        // The extension agrees with the text tool's.
        EXPECT_EQ(WorkPart(c.name, TWorkMode::Extension), ExtensionOnly(c.name)) << ToUtf8(c.name);
    }
}

TEST(WorkPart, WritingReplacesOnlyTheWorkPart) {
    const struct {
        TTextView name;
        TWorkMode mode;
        TTextView part;
        TTextView result;
    } cases[] = {
        {U"song.mp3", TWorkMode::Name, U"Track 01", U"Track 01.mp3"},
        {U"song.mp3", TWorkMode::Extension, U"MP3", U"song.MP3"},
        {U"song.mp3", TWorkMode::Whole, U"a.b.c", U"a.b.c"},
        {U"archive.tar.gz", TWorkMode::Name, U"x", U"x.gz"},
        {U".htaccess", TWorkMode::Name, U"x", U"x.htaccess"},
        {U"README", TWorkMode::Extension, U"txt", U"README.txt"},
        {U"song.mp3", TWorkMode::Extension, U"", U"song."},
        {U"song.mp3", TWorkMode::Name, U"", U".mp3"},
        {U"README", TWorkMode::Name, U"READ.ME", U"READ.ME"},
        {U"a.b", TWorkMode::Name, U"c.d", U"c.d.b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithWorkPart(c.name, c.mode, c.part), c.result)
            << ToUtf8(c.name) << " <- " << ToUtf8(c.part);
}

// Batch operations write back every entry they visit: an unchanged work part must leave the name
// as it was (no dot appears on README in extension or name mode).
TEST(WorkPart, WritingBackTheUnchangedPartKeepsTheName) {
    for (TTextView name : {U"song.mp3", U"README", U"notes.", U".htaccess", U"a.b.c", U"", U"."}) {
        for (TWorkMode mode : {TWorkMode::Name, TWorkMode::Extension, TWorkMode::Whole})
            EXPECT_EQ(WithWorkPart(name, mode, WorkPart(name, mode)), name)
                << ToUtf8(name) << " mode " << static_cast<int>(mode);
    }
}

TEST(WorkPart, ListReadsAndWritesTheWorkPartOfAnEntry) {
    TFileList list;
    list.AddEntry(U"/m/archive.tar.gz", -1, 0);
    EXPECT_EQ(list.GetWorkPart(0, TWorkMode::Name), U"archive.tar");
    EXPECT_EQ(list.GetWorkPart(0, TWorkMode::Extension), U"gz");
    list.SetWorkPart(0, TWorkMode::Name, U"x");
    EXPECT_EQ(list.Name(0), U"x.gz");
    EXPECT_EQ(list.OriginalName(0), U"archive.tar.gz");
    EXPECT_EQ(list.Report(0), U""); // the caller reports
    EXPECT_EQ(list.GetWorkPart(1, TWorkMode::Whole), U"");
}

// The in-place forms and the copying ones are one rule: for every name, mode and part each
// comes out as the name's split at its last dot says, and the in-place write keeps no trace of
// the room's earlier text.
TEST(WorkPart, EveryNameAndModeFollowsTheSplit) {
    const TTextView names[] = {
        U"song.mp3", U"archive.tar.gz", U"README", U".htaccess", U"notes.", U"", U".", U"a..b"};
    const TTextView parts[] = {U"", U"x", U"a.b", U".", U"Track 01"};
    for (TTextView name : names) {
        const TNameParts split = SplitName(name);
        for (TWorkMode mode : {TWorkMode::Name, TWorkMode::Extension, TWorkMode::Whole}) {
            const TText expectedPart = mode == TWorkMode::Name        ? split.NamePart
                                       : mode == TWorkMode::Extension ? split.Extension
                                                                      : TText(name);
            EXPECT_EQ(WorkPart(name, mode), expectedPart) << ToUtf8(name);
            EXPECT_EQ(WorkPartView(name, mode), expectedPart) << ToUtf8(name);
            for (TTextView part : parts) {
                TText expected;
                if (mode == TWorkMode::Name) {
                    expected = TText(part) + (split.HasDot ? U"." + split.Extension : TText());
                } else if (mode == TWorkMode::Extension) {
                    expected = split.NamePart;
                    if (split.HasDot || !part.empty())
                        expected += U"." + TText(part);
                } else {
                    expected = TText(part);
                }
                EXPECT_EQ(WithWorkPart(name, mode, part), expected)
                    << ToUtf8(name) << " mode " << static_cast<int>(mode) << " <- " << ToUtf8(part);
                TText inPlace = U"room left from before";
                inPlace.assign(name);
                ReplaceWorkPart(inPlace, mode, part);
                EXPECT_EQ(inPlace, expected) << ToUtf8(name) << " <- " << ToUtf8(part);
            }
        }
    }
}

// The list reads and writes work parts through the same rule, also into a buffer with room.
TEST(WorkPart, ListReadsIntoRoomAndWritesByTheRule) {
    TFileList list;
    list.AddEntry(U"/m/entry", -1, 0);
    for (TTextView name : {U"archive.tar.gz", U"README", U"notes."}) {
        for (TWorkMode mode : {TWorkMode::Name, TWorkMode::Extension, TWorkMode::Whole}) {
            list.SetName(0, name);
            TText into = U"room left from before";
            list.GetWorkPart(0, mode, into);
            EXPECT_EQ(into, WorkPart(name, mode)) << ToUtf8(name);
            list.GetWorkPart(1, mode, into);
            EXPECT_EQ(into, U""); // outside the list
            list.SetWorkPart(0, mode, U"a.b");
            EXPECT_EQ(list.Name(0), WithWorkPart(name, mode, U"a.b")) << ToUtf8(name);
        }
    }
}

TEST(WorkButtons, AtLeastOneButtonStaysDown) {
    const struct {
        TWorkButton click;
        TWorkMode mode;
    } steps[] = {
        {TWorkButton::Name, TWorkMode::Extension}, // releasing the only one presses the other
        {TWorkButton::Name, TWorkMode::Whole},     {TWorkButton::Name, TWorkMode::Extension},
        {TWorkButton::Ext, TWorkMode::Name},       {TWorkButton::Ext, TWorkMode::Whole},
        {TWorkButton::Ext, TWorkMode::Name},       {TWorkButton::Name, TWorkMode::Extension},
    };
    TWorkButtons buttons;
    EXPECT_EQ(buttons.Mode(), TWorkMode::Name);
    EXPECT_TRUE(buttons.NameDown());
    EXPECT_FALSE(buttons.ExtDown());
    int step = 0;
    for (const auto& s : steps) {
        buttons.Click(s.click);
        EXPECT_EQ(buttons.Mode(), s.mode) << "step " << step++;
        EXPECT_TRUE(buttons.NameDown() || buttons.ExtDown());
        EXPECT_EQ(buttons.NameDown(), s.mode != TWorkMode::Extension);
        EXPECT_EQ(buttons.ExtDown(), s.mode != TWorkMode::Name);
    }
}

} // namespace
