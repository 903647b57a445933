// What the history holds over many list-wide steps: never more than ten steps, and never more
// snapshots than ten times the entries, each step as many as it recorded; ten undos give back
// the names, reports and tag records exactly as they were ten steps before, and release every
// snapshot. The snapshots alive are counted through the folder text that all entries share:
// each snapshot holds it too.

#include "filelist/UndoHistory.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Entries = 3000;
constexpr int Steps = 13;

struct TState {
    std::vector<TText> Names;
    std::vector<TText> Reports;
    std::vector<bool> Tagged;
    bool operator==(const TState&) const = default;
};

TState StateOf(const TFileList& list) {
    TState state;
    for (int i = 0; i < list.Count(); ++i) {
        state.Names.push_back(list.Name(i));
        state.Reports.push_back(list.Report(i));
        state.Tagged.push_back(list.HasTag(i));
    }
    return state;
}

class UndoBoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        TId3v1Data tag;
        tag.Title.Assign(U"Title");
        std::vector<std::pair<int, FileEntry>> entries;
        for (int i = 0; i < Entries; ++i) {
            FileEntry entry;
            entry.Name = FromAscii(std::to_string(i) + " - some name.mp3");
            entry.OriginalName = entry.Name;
            entry.Folder = folder;
            if (i % 3 == 0)
                entry.TagRecord.Assign(tag);
            entries.emplace_back(INT_MAX, std::move(entry));
        }
        list.Reinsert(std::move(entries));
    }

    // One step over every entry, as an operation over the whole list runs it: each entry
    // recorded, then its name, report and tag record changed.
    void ChangeAll(int step) {
        undo.BeginStep(list, TUndoKind::ListChanges);
        undo.ReserveEntries(list.Count());
        for (int i = 0; i < list.Count(); ++i) {
            undo.RecordEntry(i);
            list.SetName(i, list.Name(i) + FromAscii(std::to_string(step)));
            list.SetReport(i, FromAscii("step " + std::to_string(step)), TStateImage::Done);
            if ((i + step) % 5 == 0) {
                FileEntry entry = *list.Entry(i);
                entry.TagRecord.reset();
                list.Restore(entry);
            }
        }
    }

    // Snapshots alive: the folder's holders less the entries and this fixture.
    long LiveSnapshots() const { return folder.use_count() - 1 - list.Count(); }

    TFolderText folder = std::make_shared<const TText>(U"/music/some folder/");
    TFileList list;
    TZbUndo undo;
};

TEST_F(UndoBoundTest, TenStepsOfTheWholeListAtMostAndTenUndosGiveTheirStateBack) {
    ASSERT_EQ(LiveSnapshots(), 0);
    std::vector<TState> before; // before[s]: the list as step s found it
    for (int step = 0; step < Steps; ++step) {
        before.push_back(StateOf(list));
        ChangeAll(step);
        const int held = std::min(step + 1, TZbUndo::Limit);
        ASSERT_EQ(undo.Count(), held);
        // The eleventh step and later ones discard the oldest with its snapshots.
        EXPECT_EQ(LiveSnapshots(), static_cast<long>(held) * Entries) << step;
        EXPECT_EQ(undo.Newest()->Count(), Entries);
    }
    for (int undone = 1; undone <= TZbUndo::Limit; ++undone) {
        undo.Undo();
        EXPECT_EQ(undo.Count(), TZbUndo::Limit - undone);
        EXPECT_EQ(LiveSnapshots(), static_cast<long>(TZbUndo::Limit - undone) * Entries);
        ASSERT_TRUE(StateOf(list) == before[Steps - undone]) << undone;
    }
    EXPECT_EQ(undo.Newest(), nullptr);
    EXPECT_EQ(LiveSnapshots(), 0);
    // The three oldest steps are gone: undo changes nothing more.
    undo.Undo();
    EXPECT_TRUE(StateOf(list) == before[Steps - TZbUndo::Limit]);
}

TEST_F(UndoBoundTest, ClearReleasesEverySnapshot) {
    for (int step = 0; step < Steps; ++step)
        ChangeAll(step);
    ASSERT_EQ(LiveSnapshots(), static_cast<long>(TZbUndo::Limit) * Entries);
    undo.Clear();
    EXPECT_EQ(undo.Count(), 0);
    EXPECT_EQ(LiveSnapshots(), 0);
}

} // namespace
