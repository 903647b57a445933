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

using namespace morwick;
using namespace morwick::filelist;

namespace {

int plainCompare(TextView a, TextView b) {
    const auto fold = [](Char c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; };
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (fold(a[i]) != fold(b[i]))
            return fold(a[i]) < fold(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int plainCompare(const FileEntry& a, const FileEntry& b, ListColumn column) {
    switch (column) {
    case ListColumn::Name:
        return plainCompare(a.name, b.name);
    case ListColumn::OriginalName:
        return plainCompare(a.originalName, b.originalName);
    case ListColumn::Folder:
        return plainCompare(a.folderText(), b.folderText());
    case ListColumn::Size:
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    case ListColumn::Report:
        return plainCompare(a.report, b.report);
    }
    return 0;
}

// Characters that stress the ordering: folded and unfolded letters, the neighbours of the
// letters, control characters and the characters at every border of the key's coding.
Text randomText(std::mt19937& random) {
    static const Char alphabet[] = {
        0,      1,       U' ',     U'-',     U'0',     U'9',       U'@',      U'A',
        U'a',   U'B',    U'b',     U'Z',     U'z',     U'[',       U'`',      U'{',
        0x7F,   0x80,    0xE9,     0xC9,     0x407F,   0x4080,     0xDC80,    0xDCFF,
        0xFFFF, 0x10000, 0x10FFFF, 0x20407F, 0x204080, 0x7FFFFFFF, 0xFFFFFFFF};
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    Text text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(alphabet) -
                                                                                  1)(random)]);
    return text;
}

TEST(ListSort, GivesTheOrderOfAStableSortByTheColumnsRule) {
    std::mt19937 random(20261224);
    const ListColumn columns[] = {ListColumn::Name, ListColumn::OriginalName, ListColumn::Folder,
                                  ListColumn::Size, ListColumn::Report};
    for (int round = 0; round < 60; ++round) {
        // Few distinct texts in some rounds, so that many entries tie.
        std::vector<Text> pool;
        const int distinct = round % 3 == 0 ? 4 : 200;
        for (int i = 0; i < distinct; ++i) {
            Text text = randomText(random);
            if (i > 0 && i % 5 == 0) // one text beginning another
                text.insert(0, pool[static_cast<std::size_t>(i - 1)]);
            pool.push_back(text);
        }
        const auto pick = [&] {
            return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        };
        std::vector<FolderText> folders;
        for (int i = 0; i < 5; ++i)
            folders.push_back(std::make_shared<const Text>(pick()));
        std::vector<std::pair<int, FileEntry>> entries;
        const int count = std::uniform_int_distribution<int>(0, 300)(random);
        for (int i = 0; i < count; ++i) {
            FileEntry e;
            e.name = pick();
            e.originalName = pick();
            e.report = pick();
            // Runs of entries share a folder, as adding makes them; some folders repeat apart.
            e.folder = folders[static_cast<std::size_t>(i / 7 % folders.size())];
            e.size = std::uniform_int_distribution<std::uint64_t>(0, round % 2 ? 3 : ~0ull)(random);
            entries.emplace_back(INT_MAX, std::move(e));
        }
        FileList list;
        list.reinsert(entries);
        // The selection travels with its entries.
        for (int i = 0; i < list.count(); i += 1 + round % 4)
            list.setSelected(i, true);
        std::vector<EntryId> selected;
        for (const int i : list.selectedIndexes())
            selected.push_back(list.idAt(i));
        for (const ListColumn column : columns) {
            for (const bool ascending : {true, false}) {
                std::vector<FileEntry> expected;
                for (int i = 0; i < list.count(); ++i)
                    expected.push_back(*list.entry(i));
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const FileEntry& a, const FileEntry& b) {
                                     const int order = plainCompare(a, b, column);
                                     return ascending ? order < 0 : order > 0;
                                 });
                list.sort(column, ascending);
                ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
                for (int i = 0; i < list.count(); ++i)
                    ASSERT_EQ(list.idAt(i), expected[static_cast<std::size_t>(i)].id)
                        << "round " << round << " column " << static_cast<int>(column)
                        << (ascending ? " ascending" : " descending") << " at " << i;
                for (int i = 0; i < list.count(); ++i)
                    ASSERT_EQ(list.indexOf(list.idAt(i)), i);
                int first = -1;
                for (int i = 0; i < list.count(); ++i) {
                    const bool wanted =
                        std::count(selected.begin(), selected.end(), list.idAt(i)) > 0;
                    ASSERT_EQ(list.isSelected(i), wanted) << i;
                    if (wanted && first < 0)
                        first = i;
                }
                EXPECT_EQ(list.selectedCount(), static_cast<int>(selected.size()));
                EXPECT_EQ(list.currentIndex(), first);
            }
        }
    }
}

} // namespace
