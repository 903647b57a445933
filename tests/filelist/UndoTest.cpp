#include "ListTestSupport.h"
#include "filelist/UndoHistory.h"
#include "metadata/TagRecord.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::filelist;

using namespace listtest;

namespace {

std::vector<Text> texts(std::initializer_list<TextView> items) {
    return std::vector<Text>(items.begin(), items.end());
}

class UndoTest : public ::testing::Test {
protected:
    // Entries a..e in one folder, each with its own report and state image; c has a tag.
    void SetUp() override {
        const Id3v1Data tag = decoded(tagBlock("Tc", "Ac"));
        for (const char* name : {"a", "b", "c", "d", "e"})
            m_list.addEntry(fromUtf8(m_tmp.write(name, "x")), -1, 1000,
                            std::string(name) == "c" ? &tag : nullptr);
        for (int i = 0; i < m_list.count(); ++i)
            m_list.setReport(i, U"r" + m_list.name(i), static_cast<StateImage>(i % 3));
    }

    // Removes the entries at indexes (descending) in one removal step, as the commands do.
    void removeInStep(std::vector<int> indexes) {
        m_undo.beginStep(m_list, UndoKind::ListRemove);
        std::sort(indexes.rbegin(), indexes.rend());
        for (int i : indexes) {
            m_undo.recordEntry(i);
            m_list.deleteEntry(i);
        }
    }

    void renameInStep(int index, TextView name) {
        m_undo.beginStep(m_list, UndoKind::ListChanges);
        m_undo.recordEntry(index);
        m_list.setName(index, name);
    }

    TempFolder m_tmp;
    FileList m_list;
    UndoHistory m_undo;
};

TEST_F(UndoTest, ChangesStepRestoresEachEntryWhereverSortingMovedIt) {
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    const std::vector<TextView> newNames = {U"5", U"4", U"3", U"2", U"1"};
    for (int i = 0; i < 5; ++i) {
        m_undo.recordEntry(i);
        m_list.setName(i, newNames[static_cast<std::size_t>(i)]);
        m_list.setReport(i, U"changed", StateImage::Done);
    }
    m_list.setSelected(4, true); // e, named 1: first after sorting
    m_list.sort(ListColumn::Name, true);
    ASSERT_EQ(names(m_list), texts({U"1", U"2", U"3", U"4", U"5"}));
    m_undo.undo();
    EXPECT_EQ(names(m_list), texts({U"e", U"d", U"c", U"b", U"a"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_list.report(i), U"r" + m_list.name(i));
        EXPECT_EQ(m_list.originalName(i), m_list.name(i));
    }
    EXPECT_EQ(m_list.stateImage(0), static_cast<StateImage>(4 % 3));
    EXPECT_EQ(selected(m_list), std::vector<int>{0}); // the selection stays
    EXPECT_EQ(m_undo.count(), 0);
}

TEST_F(UndoTest, ChangesStepKeepsTheEarliestSnapshotOfAnEntry) {
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    m_undo.recordEntry(1);
    m_list.setName(1, U"first change");
    m_undo.recordEntry(1);
    m_list.setName(1, U"second change");
    EXPECT_EQ(m_undo.newest()->count(), 2);
    m_undo.undo();
    EXPECT_EQ(m_list.name(1), U"b");
}

TEST_F(UndoTest, ChangesStepRestoresTagRecordsInAllFourCases) {
    const struct {
        bool before;
        bool after;
    } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        const Id3v1Data oldTag = decoded(tagBlock("Old", "X"));
        const Id3v1Data newTag = decoded(tagBlock("New", "Y"));
        FileList fresh;
        fresh.addEntry(fromUtf8(m_tmp.path() + "t"), -1, 0, c.before ? &oldTag : nullptr);
        ASSERT_EQ(fresh.hasTag(0), c.before);
        UndoHistory history;
        history.beginStep(fresh, UndoKind::ListChanges);
        history.recordEntry(0);
        metadata::TagRecord newRecord;
        newRecord.id3v1 = newTag;
        newRecord.hasId3v1 = true;
        fresh.setTagRecord(fresh.idAt(0), c.after ? &newRecord : nullptr);
        ASSERT_EQ(fresh.hasTag(0), c.after);
        history.undo();
        ASSERT_EQ(fresh.hasTag(0), c.before) << c.before << c.after;
        if (c.before) {
            EXPECT_EQ(fresh.tag(0)->title.text(), U"Old");
        }
    }
}

TEST_F(UndoTest, RemovalStepPutsEntriesBackInTheirPlacesUnselected) {
    const std::optional<FileEntry> before = m_list.entry(2);
    m_list.setSelected(1, true);
    m_list.setSelected(3, true);
    removeInStep({1, 3});
    ASSERT_EQ(names(m_list), texts({U"a", U"c", U"e"}));
    ASSERT_EQ(selected(m_list), (std::vector<int>{1, 2}));
    removeInStep({1}); // c, with its tag
    m_undo.undo();
    ASSERT_EQ(names(m_list), texts({U"a", U"c", U"e"}));
    EXPECT_TRUE(selected(m_list).empty());
    ASSERT_TRUE(m_list.hasTag(1));
    EXPECT_EQ(m_list.tag(1)->title.text(), U"Tc");
    EXPECT_EQ(m_list.idAt(1), before->id);
    m_undo.undo();
    EXPECT_EQ(names(m_list), texts({U"a", U"b", U"c", U"d", U"e"}));
    EXPECT_TRUE(selected(m_list).empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_list.report(i), U"r" + m_list.name(i));
        EXPECT_EQ(m_list.stateImage(i), static_cast<StateImage>(i % 3));
        EXPECT_EQ(m_list.size(i), 1000u);
        EXPECT_EQ(m_list.folder(i), fromUtf8(m_tmp.path()));
    }
    EXPECT_EQ(m_list.entry(2)->tagRecord, before->tagRecord);
}

TEST_F(UndoTest, RemovalStepAfterSortingReinsertsAtTheRecordedIndexes) {
    removeInStep({0, 2});                 // b d e remain
    m_list.sort(ListColumn::Name, false); // e d b
    m_undo.undo();
    EXPECT_EQ(names(m_list), texts({U"a", U"e", U"c", U"d", U"b"}));
}

// The identity of entries put back carries over, so an older changes step still reaches them.
TEST_F(UndoTest, ChangesStepWorksOnAnEntryWhoseRemovalWasUndone) {
    renameInStep(3, U"renamed d");
    removeInStep({3});
    m_list.sort(ListColumn::Name, false);
    m_undo.undo(); // d is back, at index 3 of the sorted list
    ASSERT_EQ(m_list.name(3), U"renamed d");
    m_undo.undo();
    EXPECT_EQ(m_list.name(3), U"d");
    EXPECT_EQ(m_list.report(3), U"rd");
}

TEST_F(UndoTest, ChangesStepNeverTouchesARemovedEntry) {
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    for (int i = 0; i < 5; ++i) {
        m_undo.recordEntry(i);
        m_list.setName(i, U"x" + m_list.name(i));
    }
    m_list.deleteEntry(4); // gone outside the history
    m_list.deleteEntry(0);
    m_undo.undo();
    EXPECT_EQ(names(m_list), texts({U"b", U"c", U"d"}));
}

TEST_F(UndoTest, AddStepRemovesTheRecordedEntriesWhereverTheyStand) {
    m_undo.beginStep(m_list, UndoKind::ListAdd);
    m_list.addEntry(fromUtf8(m_tmp.write("0new")), -1, 0);
    m_undo.recordEntry(99); // the index plays no part: the last entry is recorded
    m_list.addEntry(fromUtf8(m_tmp.write("zz")), -1, 0);
    m_undo.recordEntry(0);
    m_list.sort(ListColumn::Name, false);
    m_list.setSelected(5, true); // a
    m_undo.undo();
    EXPECT_EQ(names(m_list), texts({U"e", U"d", U"c", U"b", U"a"}));
    EXPECT_EQ(selected(m_list), std::vector<int>{4});
}

TEST_F(UndoTest, TenStepsAreKeptAndTheOldestDiscarded) {
    std::vector<int> changes;
    m_undo.setOnChange([&] { changes.push_back(m_undo.count()); });
    for (int n = 1; n <= 11; ++n)
        renameInStep(0, fromAscii(std::to_string(n)));
    EXPECT_EQ(m_undo.count(), UndoHistory::limit);
    for (int n = 10; n >= 1; --n) {
        m_undo.undo();
        EXPECT_EQ(m_list.name(0), fromAscii(std::to_string(n))) << n;
    }
    EXPECT_EQ(m_undo.count(), 0);
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"1"); // the first commit cannot be taken back
    EXPECT_EQ(changes,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(UndoTest, EmptyStepTakesAPlaceAndUndoesNothing) {
    renameInStep(0, U"kept");
    m_undo.beginStep(m_list, UndoKind::ListRemove);
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    EXPECT_EQ(m_undo.count(), 3);
    m_undo.undo();
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"kept");
    EXPECT_EQ(m_list.count(), 5);
    EXPECT_EQ(m_undo.count(), 1);
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"a");
}

TEST_F(UndoTest, RecordingWithoutAStepAndClearDoNothingToTheList) {
    m_undo.recordEntry(0);
    m_undo.undo();
    EXPECT_EQ(m_undo.count(), 0);
    renameInStep(0, U"x");
    m_undo.recordEntry(-1); // outside: nothing recorded
    m_undo.recordEntry(5);
    EXPECT_EQ(m_undo.newest()->count(), 1);
    m_undo.clear();
    EXPECT_EQ(m_undo.count(), 0);
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"x");
}

TEST_F(UndoTest, WithRecordingOffNoStepIsOpenedAndHeldStepsGo) {
    renameInStep(0, U"held");
    EXPECT_TRUE(m_undo.isRecording());
    int changes = 0;
    m_undo.setOnChange([&] { ++changes; });
    m_undo.setRecording(false);
    EXPECT_FALSE(m_undo.isRecording());
    EXPECT_EQ(m_undo.count(), 0);
    EXPECT_EQ(changes, 1);
    renameInStep(1, U"x");
    removeInStep({2});
    EXPECT_EQ(m_undo.count(), 0);
    EXPECT_EQ(m_undo.newest(), nullptr);
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"held");
    EXPECT_EQ(m_list.name(1), U"x");
    EXPECT_EQ(m_list.count(), 4);
    // Switched back on, the next step records again.
    m_undo.setRecording(true);
    renameInStep(0, U"again");
    EXPECT_EQ(m_undo.count(), 1);
    m_undo.undo();
    EXPECT_EQ(m_list.name(0), U"held");
    m_undo.setOnChange(nullptr);
}

TEST_F(UndoTest, RevertsArriveAsOneNotification) {
    RecordingObserver seen;
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    for (int i = 1; i < 4; ++i) {
        m_undo.recordEntry(i);
        m_list.setName(i, U"x");
    }
    m_list.setObserver(&seen);
    m_undo.undo();
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Changed, 1, 3}}));
    removeInStep({0, 4});
    seen.notes.clear();
    m_undo.undo();
    EXPECT_EQ(seen.notes, (std::vector<Note>{{Note::Reset}, {Note::Count, 5}}));
    m_list.setObserver(nullptr);
}

// The order that inserting one entry after the other gives, the plain way.
std::vector<Text> insertOneByOne(std::vector<Text> names,
                                 const std::vector<std::pair<int, Text>>& inserted) {
    for (const auto& [index, name] : inserted) {
        if (index < 0)
            continue;
        if (static_cast<std::size_t>(index) < names.size())
            names.insert(names.begin() + index, name);
        else
            names.push_back(name);
    }
    return names;
}

TEST(UndoReinsert, MatchesInsertingOneAfterTheOther) {
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        FileList m_list;
        std::vector<Text> theNames;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            theNames.push_back(U"old" + fromAscii(std::to_string(i)));
            m_list.addEntry(U"/f/" + theNames.back(), -1, 0);
        }
        std::vector<std::pair<int, Text>> inserted;
        const int more = static_cast<int>(random() % 8);
        for (int i = 0; i < more; ++i)
            inserted.emplace_back(static_cast<int>(random() % 20) - 2,
                                  U"new" + fromAscii(std::to_string(i)));
        // Half the rounds in rising order, which takes the one-pass merge.
        if (round % 2 == 0) {
            std::sort(inserted.begin(), inserted.end());
            inserted.erase(
                std::unique(inserted.begin(), inserted.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                inserted.end());
        }
        std::vector<std::pair<int, FileEntry>> entries;
        for (const auto& [index, name] : inserted) {
            FileEntry e;
            e.name = name;
            e.originalName = name;
            e.folder = std::make_shared<const Text>(U"/f/");
            e.selected = true;
            entries.emplace_back(index, e);
        }
        m_list.reinsert(entries);
        ASSERT_EQ(names(m_list), insertOneByOne(theNames, inserted)) << "round " << round;
        EXPECT_EQ(m_list.selectedCount(), 0);
        for (int i = 0; i < m_list.count(); ++i)
            ASSERT_EQ(m_list.indexOf(m_list.idAt(i)), i);
    }
}

TEST(UndoReinsert, RemovalOfAnySetIsUndoneExactly) {
    std::mt19937 random(777);
    for (int round = 0; round < 100; ++round) {
        FileList m_list;
        UndoHistory m_undo;
        const int count = 1 + static_cast<int>(random() % 3000);
        for (int i = 0; i < count; ++i)
            m_list.addEntry(U"/f/" + fromAscii(std::to_string(i)), 0, 0);
        const std::vector<Text> before = names(m_list);
        m_undo.beginStep(m_list, UndoKind::ListRemove);
        std::vector<int> removed;
        for (int i = count - 1; i >= 0; --i) {
            if (random() % 3 == 0) {
                m_undo.recordEntry(i);
                removed.push_back(i);
            }
        }
        m_list.deleteEntries(removed);
        ASSERT_EQ(m_list.count(), count - static_cast<int>(removed.size()));
        m_undo.undo();
        ASSERT_EQ(names(m_list), before) << "round " << round;
    }
}

// The fields a changes step writes back, as one comparable value.
struct Restored {
    EntryId id;
    Text name, originalName, folder, report;
    std::uint64_t size;
    StateImage stateImage;
    std::optional<Id3v1Data> tag;
    bool operator==(const Restored&) const = default;
};

Restored fields(const FileEntry& e) {
    return {e.id,           e.name,
            e.originalName, e.folderText(),
            e.report,       e.size,
            e.stateImage,   e.tagRecord ? std::optional<Id3v1Data>(*e.tagRecord) : std::nullopt};
}

// Whatever the texts hold (characters beyond ASCII, escaped bytes, the largest values, empty
// and very long texts), a changes step gives every recorded field back exactly, also across
// many snapshots, and tells what it recorded.
TEST(UndoChangesStep, GivesEveryFieldBackExactly) {
    const Text samples[] = {
        U"",
        U"plain.mp3",
        U"caf\u00e9 \u00fc\u00df \u20ac \u4e2d\u6587",
        Text{0xDC80 + 0xFF, U'x', 0xDCC3},
        Text{0x10FFFF, 0x7F, 0x80, 0x3FFF, 0x4000, 0x1FFFFF, 0x200000},
        Text{static_cast<Char>(0xFFFFFFFF), 0, 1},
    };
    Id3v1Data tag;
    tag.title.assign(U"T\u00edtulo");
    tag.track = 200;
    Id3v1Data otherTag;
    otherTag.artist.assign(U"Other");
    const auto folder = std::make_shared<const Text>(U"/m/\u00e9/");
    const auto otherFolder = std::make_shared<const Text>(U"/other/");

    const std::size_t count = 3000;
    std::vector<std::pair<int, FileEntry>> entries;
    for (std::size_t i = 0; i < count; ++i) {
        FileEntry e;
        e.name = samples[i % std::size(samples)] + Text(i % 7, U'n');
        e.originalName = samples[(i + 1) % std::size(samples)];
        e.report = samples[(i + 2) % std::size(samples)];
        e.folder = folder;
        e.size = i * 1'000'003;
        e.stateImage = static_cast<StateImage>(static_cast<int>(i % 5) - 1);
        if (i % 3 == 0)
            e.tagRecord.assign(tag);
        if (i == 1500)
            e.name.assign(300'000, 0x10FFFF); // packed in a block of its own
        entries.emplace_back(INT_MAX, std::move(e));
    }
    FileList m_list;
    m_list.reinsert(std::move(entries));
    std::vector<Restored> before;
    for (int i = 0; i < m_list.count(); ++i)
        before.push_back(fields(*m_list.entry(i)));

    UndoHistory m_undo;
    m_undo.beginStep(m_list, UndoKind::ListChanges);
    for (int i = 0; i < m_list.count(); ++i) {
        m_undo.recordEntry(i);
        // Every field changed, the tag record dropped, replaced or added.
        FileEntry changed = *m_list.entry(i);
        changed.name = U"changed";
        changed.originalName = U"changed too";
        changed.report = U"r";
        changed.folder = otherFolder;
        changed.size = 7;
        changed.stateImage = StateImage::DuplicateMark;
        if (i % 2 == 0)
            changed.tagRecord.assign(otherTag);
        else
            changed.tagRecord.reset();
        ASSERT_TRUE(m_list.restore(changed));
    }
    ASSERT_EQ(m_undo.newest()->count(), static_cast<int>(count));
    const std::vector<ListData>& recorded = m_undo.newest()->recorded();
    ASSERT_EQ(recorded.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(recorded[i].index, static_cast<int>(i));
        EXPECT_EQ(fields(recorded[i].data), before[i]) << i;
    }

    m_undo.undo();
    for (int i = 0; i < m_list.count(); ++i)
        ASSERT_EQ(fields(*m_list.entry(i)), before[static_cast<std::size_t>(i)]) << i;
}

} // namespace
