// Sorting the list by a column against the rule read straight: a stable sort whose comparison
// walks both texts character by character with the ASCII letters folded (a text before any
// longer one it begins), or compares the sizes; descending keeps equal entries in order too.

#include "filelist/ListSort.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

int PlainCompare(TTextView a, TTextView b) {
    const auto fold = [](TChar c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return fold(a[i]) < fold(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int PlainCompare(const FileEntry& a, const FileEntry& b, TListColumn column) {
    switch (column) {
    case TListColumn::Name:
        return PlainCompare(a.Name, b.Name);
    case TListColumn::OriginalName:
        return PlainCompare(a.OriginalName, b.OriginalName);
    case TListColumn::Folder:
        return PlainCompare(a.FolderText(), b.FolderText());
    case TListColumn::Size:
        return a.Size == b.Size ? 0 : (a.Size < b.Size ? -1 : 1);
    case TListColumn::Report:
        return PlainCompare(a.Report, b.Report);
    }
    return 0;
}

// Characters that stress the ordering: folded and unfolded letters, the neighbours of the
// letters, control characters and the characters at every border of the key's coding.
TText RandomText(std::mt19937& random) {
    static const TChar alphabet[] = {
        0,      1,       U' ',     U'-',     U'0',     U'9',       U'@',      U'A',
        U'a',   U'B',    U'b',     U'Z',     U'z',     U'[',       U'`',      U'{',
        0x7F,   0x80,    0xE9,     0xC9,     0x407F,   0x4080,     0xDC80,    0xDCFF,
        0xFFFF, 0x10000, 0x10FFFF, 0x20407F, 0x204080, 0x7FFFFFFF, 0xFFFFFFFF};
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    TText text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(alphabet) -
                                                                                  1)(random)]);
    return text;
}

TEST(ListSort, GivesTheOrderOfAStableSortByTheColumnsRule) {
    std::mt19937 random(20261224);
    const TListColumn columns[] = {TListColumn::Name, TListColumn::OriginalName,
                                   TListColumn::Folder, TListColumn::Size, TListColumn::Report};
    for (int round = 0; round < 60; ++round) {
        // Few distinct texts in some rounds, so that many entries tie.
        std::vector<TText> pool;
        const int distinct = round % 3 == 0 ? 4 : 200;
        for (int i = 0; i < distinct; ++i) {
            TText text = RandomText(random);
            if (i > 0 && i % 5 == 0) // one text beginning another
                text = pool[static_cast<std::size_t>(i - 1)] + text;
            pool.push_back(text);
        }
        const auto pick = [&] {
            return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        };
        std::vector<TFolderText> folders;
        for (int i = 0; i < 5; ++i)
            folders.push_back(std::make_shared<const TText>(pick()));
        std::vector<std::pair<int, FileEntry>> entries;
        const int count = std::uniform_int_distribution<int>(0, 300)(random);
        for (int i = 0; i < count; ++i) {
            FileEntry e;
            e.Name = pick();
            e.OriginalName = pick();
            e.Report = pick();
            // Runs of entries share a folder, as adding makes them; some folders repeat apart.
            e.Folder = folders[static_cast<std::size_t>(i / 7 % folders.size())];
            e.Size = std::uniform_int_distribution<std::uint64_t>(0, round % 2 ? 3 : ~0ull)(random);
            entries.emplace_back(INT_MAX, std::move(e));
        }
        TFileList list;
        list.Reinsert(entries);
        // The selection travels with its entries.
        for (int i = 0; i < list.Count(); i += 1 + round % 4)
            list.SetSelected(i, true);
        std::vector<TEntryId> selected;
        for (const int i : list.SelectedIndexes())
            selected.push_back(list.IdAt(i));
        for (const TListColumn column : columns) {
            for (const bool ascending : {true, false}) {
                std::vector<FileEntry> expected;
                for (int i = 0; i < list.Count(); ++i)
                    expected.push_back(*list.Entry(i));
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const FileEntry& a, const FileEntry& b) {
                                     const int order = PlainCompare(a, b, column);
                                     return ascending ? order < 0 : order > 0;
                                 });
                list.Sort(column, ascending);
                ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
                for (int i = 0; i < list.Count(); ++i)
                    ASSERT_EQ(list.IdAt(i), expected[static_cast<std::size_t>(i)].Id)
                        << "round " << round << " column " << static_cast<int>(column)
                        << (ascending ? " ascending" : " descending") << " at " << i;
                for (int i = 0; i < list.Count(); ++i)
                    ASSERT_EQ(list.IndexOf(list.IdAt(i)), i);
                int first = -1;
                for (int i = 0; i < list.Count(); ++i) {
                    const bool wanted =
                        std::count(selected.begin(), selected.end(), list.IdAt(i)) > 0;
                    ASSERT_EQ(list.IsSelected(i), wanted) << i;
                    if (wanted && first < 0)
                        first = i;
                }
                EXPECT_EQ(list.SelectedCount(), static_cast<int>(selected.size()));
                EXPECT_EQ(list.CurrentIndex(), first);
            }
        }
    }
}

} // namespace
