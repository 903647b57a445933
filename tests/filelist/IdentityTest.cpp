// Identities over many additions, removals and re-insertions: every entry is found by its
// identity wherever it stands, a removed one is not found, and one put back with its former
// identity is found again, however the identities fall in the list's table of them.

#include "filelist/FileList.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

FileEntry Named(TEntryId id) {
    FileEntry e;
    e.Id = id;
    e.Name = FromAscii(std::to_string(id));
    e.OriginalName = e.Name;
    e.Folder = std::make_shared<const TText>(U"/f/");
    return e;
}

// The list's identities in order, and every identity seen, with where the list has it.
void ExpectFound(const TFileList& list, const std::vector<TEntryId>& seen) {
    std::map<TEntryId, int> at;
    for (int i = 0; i < list.Count(); ++i)
        at[list.IdAt(i)] = i;
    ASSERT_EQ(at.size(), static_cast<std::size_t>(list.Count())) << "an identity twice";
    for (const TEntryId id : seen) {
        const auto found = at.find(id);
        ASSERT_EQ(list.IndexOf(id), found == at.end() ? -1 : found->second) << id;
    }
}

TEST(Identity, EveryEntryIsFoundThroughAdditionsRemovalsAndReturns) {
    std::mt19937_64 random(99);
    TFileList list;
    std::vector<TEntryId> seen;
    // Identities of every kind: given ones far apart, ones sharing their low or high bits,
    // the largest, and those the list hands out itself.
    std::vector<std::pair<int, FileEntry>> first;
    for (TEntryId id : {TEntryId{1} << 63, ~TEntryId{0}, TEntryId{1} << 40, TEntryId{3} << 40})
        first.emplace_back(INT_MAX, Named(id));
    for (int i = 1; i <= 64; ++i)
        first.emplace_back(INT_MAX, Named(static_cast<TEntryId>(i) << 20));
    // Identities drawn at random fall together in the table as often as chance has it.
    for (int i = 0; i < 1000; ++i)
        first.emplace_back(INT_MAX, Named(random() | 1));
    for (int i = 0; i < 1000; ++i)
        first.emplace_back(INT_MAX, Named(NoEntry));
    list.Reinsert(first);
    for (int i = 0; i < list.Count(); ++i)
        seen.push_back(list.IdAt(i));
    std::set<TEntryId> known(seen.begin(), seen.end());
    ExpectFound(list, seen);

    std::vector<std::pair<int, FileEntry>> removed;
    for (int round = 0; round < 80; ++round) {
        switch (random() % 4) {
        case 0: { // remove a random set by identity
            std::vector<TEntryId> ids;
            for (int i = 0; i < list.Count(); ++i)
                if (random() % 5 == 0) {
                    ids.push_back(list.IdAt(i));
                    removed.emplace_back(i, *list.Entry(i));
                }
            list.RemoveEntries(ids);
            break;
        }
        case 1: // put removed ones back, with their identities
            if (!removed.empty()) {
                std::sort(removed.begin(), removed.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                list.Reinsert(removed);
                removed.clear();
            }
            break;
        case 2: { // new entries
            std::vector<std::pair<int, FileEntry>> fresh;
            for (int i = 0; i < 50; ++i)
                fresh.emplace_back(static_cast<int>(random() % (list.Count() + 1)), Named(NoEntry));
            list.Reinsert(fresh);
            for (int i = 0; i < list.Count(); ++i)
                if (known.insert(list.IdAt(i)).second)
                    seen.push_back(list.IdAt(i));
            break;
        }
        default: // one by one from the front, and a sort
            for (int i = 0; i < 10 && list.Count() > 0; ++i)
                list.DeleteEntry(static_cast<int>(random() % list.Count()));
            list.Sort(TListColumn::Name, round % 2 == 0);
            break;
        }
        ExpectFound(list, seen);
    }
    list.Clear();
    ExpectFound(list, seen);
    list.Reinsert({{0, Named(seen.front())}});
    ExpectFound(list, seen);
}

} // namespace
