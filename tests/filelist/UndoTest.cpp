#include "ListTestSupport.h"
#include "filelist/UndoHistory.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace listtest;

namespace {

std::vector<TText> Texts(std::initializer_list<TTextView> items) {
    return std::vector<TText>(items.begin(), items.end());
}

class UndoTest : public ::testing::Test {
protected:
    // Entries a..e in one folder, each with its own report and state image; c has a tag.
    void SetUp() override {
        const TId3v1Data tag = Decoded(TagBlock("Tc", "Ac"));
        for (const char* name : {"a", "b", "c", "d", "e"})
            list.AddEntry(FromUtf8(tmp.Write(name, "x")), -1, 1000,
                          std::string(name) == "c" ? &tag : nullptr);
        for (int i = 0; i < list.Count(); ++i)
            list.SetReport(i, U"r" + list.Name(i), static_cast<TStateImage>(i % 3));
    }

    // Removes the entries at indexes (descending) in one removal step, as the commands do.
    void RemoveInStep(std::vector<int> indexes) {
        undo.BeginStep(list, TUndoKind::ListRemove);
        std::sort(indexes.rbegin(), indexes.rend());
        for (int i : indexes) {
            undo.RecordEntry(i);
            list.DeleteEntry(i);
        }
    }

    void RenameInStep(int index, TTextView name) {
        undo.BeginStep(list, TUndoKind::ListChanges);
        undo.RecordEntry(index);
        list.SetName(index, name);
    }

    TTempFolder tmp;
    TFileList list;
    TZbUndo undo;
};

TEST_F(UndoTest, ChangesStepRestoresEachEntryWhereverSortingMovedIt) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    const std::vector<TTextView> newNames = {U"5", U"4", U"3", U"2", U"1"};
    for (int i = 0; i < 5; ++i) {
        undo.RecordEntry(i);
        list.SetName(i, newNames[static_cast<std::size_t>(i)]);
        list.SetReport(i, U"changed", TStateImage::Done);
    }
    list.SetSelected(4, true); // e, named 1: first after sorting
    list.Sort(TListColumn::Name, true);
    ASSERT_EQ(Names(list), Texts({U"1", U"2", U"3", U"4", U"5"}));
    undo.Undo();
    EXPECT_EQ(Names(list), Texts({U"e", U"d", U"c", U"b", U"a"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Report(i), U"r" + list.Name(i));
        EXPECT_EQ(list.OriginalName(i), list.Name(i));
    }
    EXPECT_EQ(list.StateImage(0), static_cast<TStateImage>(4 % 3));
    EXPECT_EQ(Selected(list), std::vector<int>{0}); // the selection stays
    EXPECT_EQ(undo.Count(), 0);
}

TEST_F(UndoTest, ChangesStepKeepsTheEarliestSnapshotOfAnEntry) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    undo.RecordEntry(1);
    list.SetName(1, U"first change");
    undo.RecordEntry(1);
    list.SetName(1, U"second change");
    EXPECT_EQ(undo.Newest()->Count(), 2);
    undo.Undo();
    EXPECT_EQ(list.Name(1), U"b");
}

TEST_F(UndoTest, ChangesStepRestoresTagRecordsInAllFourCases) {
    const struct {
        bool before;
        bool after;
    } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        const TId3v1Data oldTag = Decoded(TagBlock("Old", "X"));
        const TId3v1Data newTag = Decoded(TagBlock("New", "Y"));
        TFileList fresh;
        fresh.AddEntry(FromUtf8(tmp.Path() + "t"), -1, 0, c.before ? &oldTag : nullptr);
        ASSERT_EQ(fresh.HasTag(0), c.before);
        TZbUndo history;
        history.BeginStep(fresh, TUndoKind::ListChanges);
        history.RecordEntry(0);
        fresh.SetTagRecord(fresh.IdAt(0), c.after ? &newTag : nullptr);
        ASSERT_EQ(fresh.HasTag(0), c.after);
        history.Undo();
        ASSERT_EQ(fresh.HasTag(0), c.before) << c.before << c.after;
        if (c.before) {
            EXPECT_EQ(fresh.Tag(0)->Title.Text(), U"Old");
        }
    }
}

TEST_F(UndoTest, RemovalStepPutsEntriesBackInTheirPlacesUnselected) {
    const std::optional<FileEntry> before = list.Entry(2);
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    RemoveInStep({1, 3});
    ASSERT_EQ(Names(list), Texts({U"a", U"c", U"e"}));
    ASSERT_EQ(Selected(list), (std::vector<int>{1, 2}));
    RemoveInStep({1}); // c, with its tag
    undo.Undo();
    ASSERT_EQ(Names(list), Texts({U"a", U"c", U"e"}));
    EXPECT_TRUE(Selected(list).empty());
    ASSERT_TRUE(list.HasTag(1));
    EXPECT_EQ(list.Tag(1)->Title.Text(), U"Tc");
    EXPECT_EQ(list.IdAt(1), before->Id);
    undo.Undo();
    EXPECT_EQ(Names(list), Texts({U"a", U"b", U"c", U"d", U"e"}));
    EXPECT_TRUE(Selected(list).empty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Report(i), U"r" + list.Name(i));
        EXPECT_EQ(list.StateImage(i), static_cast<TStateImage>(i % 3));
        EXPECT_EQ(list.Size(i), 1000u);
        EXPECT_EQ(list.Folder(i), FromUtf8(tmp.Path()));
    }
    EXPECT_EQ(list.Entry(2)->TagRecord, before->TagRecord);
}

TEST_F(UndoTest, RemovalStepAfterSortingReinsertsAtTheRecordedIndexes) {
    RemoveInStep({0, 2});                // b d e remain
    list.Sort(TListColumn::Name, false); // e d b
    undo.Undo();
    EXPECT_EQ(Names(list), Texts({U"a", U"e", U"c", U"d", U"b"}));
}

// The identity of entries put back carries over, so an older changes step still reaches them.
TEST_F(UndoTest, ChangesStepWorksOnAnEntryWhoseRemovalWasUndone) {
    RenameInStep(3, U"renamed d");
    RemoveInStep({3});
    list.Sort(TListColumn::Name, false);
    undo.Undo(); // d is back, at index 3 of the sorted list
    ASSERT_EQ(list.Name(3), U"renamed d");
    undo.Undo();
    EXPECT_EQ(list.Name(3), U"d");
    EXPECT_EQ(list.Report(3), U"rd");
}

TEST_F(UndoTest, ChangesStepNeverTouchesARemovedEntry) {
    undo.BeginStep(list, TUndoKind::ListChanges);
    for (int i = 0; i < 5; ++i) {
        undo.RecordEntry(i);
        list.SetName(i, U"x" + list.Name(i));
    }
    list.DeleteEntry(4); // gone outside the history
    list.DeleteEntry(0);
    undo.Undo();
    EXPECT_EQ(Names(list), Texts({U"b", U"c", U"d"}));
}

TEST_F(UndoTest, AddStepRemovesTheRecordedEntriesWhereverTheyStand) {
    undo.BeginStep(list, TUndoKind::ListAdd);
    list.AddEntry(FromUtf8(tmp.Write("0new")), -1, 0);
    undo.RecordEntry(99); // the index plays no part: the last entry is recorded
    list.AddEntry(FromUtf8(tmp.Write("zz")), -1, 0);
    undo.RecordEntry(0);
    list.Sort(TListColumn::Name, false);
    list.SetSelected(5, true); // a
    undo.Undo();
    EXPECT_EQ(Names(list), Texts({U"e", U"d", U"c", U"b", U"a"}));
    EXPECT_EQ(Selected(list), std::vector<int>{4});
}

TEST_F(UndoTest, TenStepsAreKeptAndTheOldestDiscarded) {
    std::vector<int> changes;
    undo.SetOnChange([&] { changes.push_back(undo.Count()); });
    for (int n = 1; n <= 11; ++n)
        RenameInStep(0, FromAscii(std::to_string(n)));
    EXPECT_EQ(undo.Count(), TZbUndo::Limit);
    for (int n = 10; n >= 1; --n) {
        undo.Undo();
        EXPECT_EQ(list.Name(0), FromAscii(std::to_string(n))) << n;
    }
    EXPECT_EQ(undo.Count(), 0);
    undo.Undo();
    EXPECT_EQ(list.Name(0), U"1"); // the first commit cannot be taken back
    EXPECT_EQ(changes,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(UndoTest, EmptyStepTakesAPlaceAndUndoesNothing) {
    RenameInStep(0, U"kept");
    undo.BeginStep(list, TUndoKind::ListRemove);
    undo.BeginStep(list, TUndoKind::ListChanges);
    EXPECT_EQ(undo.Count(), 3);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(list.Name(0), U"kept");
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(undo.Count(), 1);
    undo.Undo();
    EXPECT_EQ(list.Name(0), U"a");
}

TEST_F(UndoTest, RecordingWithoutAStepAndClearDoNothingToTheList) {
    undo.RecordEntry(0);
    undo.Undo();
    EXPECT_EQ(undo.Count(), 0);
    RenameInStep(0, U"x");
    undo.RecordEntry(-1); // outside: nothing recorded
    undo.RecordEntry(5);
    EXPECT_EQ(undo.Newest()->Count(), 1);
    undo.Clear();
    EXPECT_EQ(undo.Count(), 0);
    undo.Undo();
    EXPECT_EQ(list.Name(0), U"x");
}

TEST_F(UndoTest, RevertsArriveAsOneNotification) {
    TRecordingObserver seen;
    undo.BeginStep(list, TUndoKind::ListChanges);
    for (int i = 1; i < 4; ++i) {
        undo.RecordEntry(i);
        list.SetName(i, U"x");
    }
    list.SetObserver(&seen);
    undo.Undo();
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Changed, 1, 3}}));
    RemoveInStep({0, 4});
    seen.Notes.clear();
    undo.Undo();
    EXPECT_EQ(seen.Notes, (std::vector<TNote>{{TNote::Reset}, {TNote::Count, 5}}));
    list.SetObserver(nullptr);
}

// The order that inserting one entry after the other gives, the plain way.
std::vector<TText> InsertOneByOne(std::vector<TText> names,
                                  const std::vector<std::pair<int, TText>>& inserted) {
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
        TFileList list;
        std::vector<TText> names;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            names.push_back(U"old" + FromAscii(std::to_string(i)));
            list.AddEntry(U"/f/" + names.back(), -1, 0);
        }
        std::vector<std::pair<int, TText>> inserted;
        const int more = static_cast<int>(random() % 8);
        for (int i = 0; i < more; ++i)
            inserted.emplace_back(static_cast<int>(random() % 20) - 2,
                                  U"new" + FromAscii(std::to_string(i)));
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
            e.Name = name;
            e.OriginalName = name;
            e.Folder = std::make_shared<const TText>(U"/f/");
            e.Selected = true;
            entries.emplace_back(index, e);
        }
        list.Reinsert(entries);
        ASSERT_EQ(Names(list), InsertOneByOne(names, inserted)) << "round " << round;
        EXPECT_EQ(list.SelectedCount(), 0);
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.IndexOf(list.IdAt(i)), i);
    }
}

TEST(UndoReinsert, RemovalOfAnySetIsUndoneExactly) {
    std::mt19937 random(777);
    for (int round = 0; round < 100; ++round) {
        TFileList list;
        TZbUndo undo;
        const int count = 1 + static_cast<int>(random() % 3000);
        for (int i = 0; i < count; ++i)
            list.AddEntry(U"/f/" + FromAscii(std::to_string(i)), 0, 0);
        const std::vector<TText> before = Names(list);
        undo.BeginStep(list, TUndoKind::ListRemove);
        std::vector<int> removed;
        for (int i = count - 1; i >= 0; --i) {
            if (random() % 3 == 0) {
                undo.RecordEntry(i);
                removed.push_back(i);
            }
        }
        list.DeleteEntries(removed);
        ASSERT_EQ(list.Count(), count - static_cast<int>(removed.size()));
        undo.Undo();
        ASSERT_EQ(Names(list), before) << "round " << round;
    }
}

// The fields a changes step writes back, as one comparable value.
struct TRestored {
    TEntryId Id;
    TText Name, OriginalName, Folder, Report;
    std::uint64_t Size;
    TStateImage StateImage;
    std::optional<TId3v1Data> Tag;
    bool operator==(const TRestored&) const = default;
};

TRestored Fields(const FileEntry& e) {
    return {e.Id,           e.Name,
            e.OriginalName, e.FolderText(),
            e.Report,       e.Size,
            e.StateImage,   e.TagRecord ? std::optional<TId3v1Data>(*e.TagRecord) : std::nullopt};
}

// Whatever the texts hold (characters beyond ASCII, escaped bytes, the largest values, empty
// and very long texts), a changes step gives every recorded field back exactly, also across
// many snapshots, and tells what it recorded.
TEST(UndoChangesStep, GivesEveryFieldBackExactly) {
    const TText samples[] = {
        U"",
        U"plain.mp3",
        U"caf\u00e9 \u00fc\u00df \u20ac \u4e2d\u6587",
        TText{0xDC80 + 0xFF, U'x', 0xDCC3},
        TText{0x10FFFF, 0x7F, 0x80, 0x3FFF, 0x4000, 0x1FFFFF, 0x200000},
        TText{static_cast<TChar>(0xFFFFFFFF), 0, 1},
    };
    TId3v1Data tag;
    tag.Title.Assign(U"T\u00edtulo");
    tag.Track = 200;
    TId3v1Data otherTag;
    otherTag.Artist.Assign(U"Other");
    const auto folder = std::make_shared<const TText>(U"/m/\u00e9/");
    const auto otherFolder = std::make_shared<const TText>(U"/other/");

    const std::size_t count = 3000;
    std::vector<std::pair<int, FileEntry>> entries;
    for (std::size_t i = 0; i < count; ++i) {
        FileEntry e;
        e.Name = samples[i % std::size(samples)] + TText(i % 7, U'n');
        e.OriginalName = samples[(i + 1) % std::size(samples)];
        e.Report = samples[(i + 2) % std::size(samples)];
        e.Folder = folder;
        e.Size = i * 1'000'003;
        e.StateImage = static_cast<TStateImage>(static_cast<int>(i % 5) - 1);
        if (i % 3 == 0)
            e.TagRecord.Assign(tag);
        if (i == 1500)
            e.Name.assign(300'000, 0x10FFFF); // packed in a block of its own
        entries.emplace_back(INT_MAX, std::move(e));
    }
    TFileList list;
    list.Reinsert(std::move(entries));
    std::vector<TRestored> before;
    for (int i = 0; i < list.Count(); ++i)
        before.push_back(Fields(*list.Entry(i)));

    TZbUndo undo;
    undo.BeginStep(list, TUndoKind::ListChanges);
    for (int i = 0; i < list.Count(); ++i) {
        undo.RecordEntry(i);
        // Every field changed, the tag record dropped, replaced or added.
        FileEntry changed = *list.Entry(i);
        changed.Name = U"changed";
        changed.OriginalName = U"changed too";
        changed.Report = U"r";
        changed.Folder = otherFolder;
        changed.Size = 7;
        changed.StateImage = TStateImage::DuplicateMark;
        if (i % 2 == 0)
            changed.TagRecord.Assign(otherTag);
        else
            changed.TagRecord.reset();
        ASSERT_TRUE(list.Restore(changed));
    }
    ASSERT_EQ(undo.Newest()->Count(), static_cast<int>(count));
    const std::vector<TZbListData>& recorded = undo.Newest()->Recorded();
    ASSERT_EQ(recorded.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(recorded[i].Index, static_cast<int>(i));
        EXPECT_EQ(Fields(recorded[i].Data), before[i]) << i;
    }

    undo.Undo();
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(Fields(*list.Entry(i)), before[static_cast<std::size_t>(i)]) << i;
}

} // namespace
