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

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::filelist;

namespace {

constexpr int entries = 3000;
constexpr int steps = 13;

struct State {
    std::vector<Text> names;
    std::vector<Text> reports;
    std::vector<bool> tagged;
    bool operator==(const State&) const = default;
};

State stateOf(const FileList& m_list) {
    State state;
    for (int i = 0; i < m_list.count(); ++i) {
        state.names.push_back(m_list.name(i));
        state.reports.push_back(m_list.report(i));
        state.tagged.push_back(m_list.hasTag(i));
    }
    return state;
}

class UndoBoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Id3v1Data tag;
        tag.title.assign(U"Title");
        std::vector<std::pair<int, FileEntry>> theEntries;
        for (int i = 0; i < entries; ++i) {
            FileEntry entry;
            entry.name = fromAscii(std::to_string(i) + " - some name.mp3");
            entry.originalName = entry.name;
            entry.folder = m_folder;
            if (i % 3 == 0)
                entry.tagRecord.assign(tag);
            theEntries.emplace_back(INT_MAX, std::move(entry));
        }
        m_list.reinsert(std::move(theEntries));
    }

    // One step over every entry, as an operation over the whole list runs it: each entry
    // recorded, then its name, report and tag record changed.
    void changeAll(int step) {
        m_undo.beginStep(m_list, UndoKind::ListChanges);
        m_undo.reserveEntries(m_list.count());
        for (int i = 0; i < m_list.count(); ++i) {
            m_undo.recordEntry(i);
            m_list.setName(i, m_list.name(i) + fromAscii(std::to_string(step)));
            m_list.setReport(i, fromAscii("step " + std::to_string(step)), StateImage::Done);
            if ((i + step) % 5 == 0) {
                FileEntry entry = *m_list.entry(i);
                entry.tagRecord.reset();
                m_list.restore(entry);
            }
        }
    }

    // Snapshots alive: the folder's holders less the entries and this fixture.
    long liveSnapshots() const { return m_folder.use_count() - 1 - m_list.count(); }

    FolderText m_folder = std::make_shared<const Text>(U"/music/some folder/");
    FileList m_list;
    UndoHistory m_undo;
};

TEST_F(UndoBoundTest, TenStepsOfTheWholeListAtMostAndTenUndosGiveTheirStateBack) {
    ASSERT_EQ(liveSnapshots(), 0);
    std::vector<State> before; // before[s]: the list as step s found it
    for (int step = 0; step < steps; ++step) {
        before.push_back(stateOf(m_list));
        changeAll(step);
        const int held = std::min(step + 1, UndoHistory::limit);
        ASSERT_EQ(m_undo.count(), held);
        // The eleventh step and later ones discard the oldest with its snapshots.
        EXPECT_EQ(liveSnapshots(), static_cast<long>(held) * entries) << step;
        EXPECT_EQ(m_undo.newest()->count(), entries);
    }
    for (int undone = 1; undone <= UndoHistory::limit; ++undone) {
        m_undo.undo();
        EXPECT_EQ(m_undo.count(), UndoHistory::limit - undone);
        EXPECT_EQ(liveSnapshots(), static_cast<long>(UndoHistory::limit - undone) * entries);
        ASSERT_TRUE(stateOf(m_list) == before[steps - undone]) << undone;
    }
    EXPECT_EQ(m_undo.newest(), nullptr);
    EXPECT_EQ(liveSnapshots(), 0);
    // The three oldest steps are gone: undo changes nothing more.
    m_undo.undo();
    EXPECT_TRUE(stateOf(m_list) == before[steps - UndoHistory::limit]);
}

TEST_F(UndoBoundTest, ClearReleasesEverySnapshot) {
    for (int step = 0; step < steps; ++step)
        changeAll(step);
    ASSERT_EQ(liveSnapshots(), static_cast<long>(UndoHistory::limit) * entries);
    m_undo.clear();
    EXPECT_EQ(m_undo.count(), 0);
    EXPECT_EQ(liveSnapshots(), 0);
}

} // namespace
