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

using namespace morwick;
using namespace morwick::text;
using namespace morwick::filelist;

namespace {

FileEntry named(EntryId id) {
    FileEntry e;
    e.id = id;
    e.name = fromAscii(std::to_string(id));
    e.originalName = e.name;
    e.folder = std::make_shared<const Text>(U"/f/");
    return e;
}

// The list's identities in order, and every identity seen, with where the list has it.
void expectFound(const FileList& list, const std::vector<EntryId>& seen) {
    std::map<EntryId, int> at;
    for (int i = 0; i < list.count(); ++i)
        at[list.idAt(i)] = i;
    ASSERT_EQ(at.size(), static_cast<std::size_t>(list.count())) << "an identity twice";
    for (const EntryId id : seen) {
        const auto found = at.find(id);
        ASSERT_EQ(list.indexOf(id), found == at.end() ? -1 : found->second) << id;
    }
}

TEST(Identity, EveryEntryIsFoundThroughAdditionsRemovalsAndReturns) {
    std::mt19937_64 random(99);
    FileList list;
    std::vector<EntryId> seen;
    // Identities of every kind: given ones far apart, ones sharing their low or high bits,
    // the largest, and those the list hands out itself.
    std::vector<std::pair<int, FileEntry>> first;
    for (EntryId id : {EntryId{1} << 63, ~EntryId{0}, EntryId{1} << 40, EntryId{3} << 40})
        first.emplace_back(INT_MAX, named(id));
    for (int i = 1; i <= 64; ++i)
        first.emplace_back(INT_MAX, named(static_cast<EntryId>(i) << 20));
    // Identities drawn at random fall together in the table as often as chance has it.
    for (int i = 0; i < 1000; ++i)
        first.emplace_back(INT_MAX, named(random() | 1));
    for (int i = 0; i < 1000; ++i)
        first.emplace_back(INT_MAX, named(NoEntry));
    list.reinsert(first);
    for (int i = 0; i < list.count(); ++i)
        seen.push_back(list.idAt(i));
    std::set<EntryId> known(seen.begin(), seen.end());
    expectFound(list, seen);

    std::vector<std::pair<int, FileEntry>> removed;
    for (int round = 0; round < 80; ++round) {
        switch (random() % 4) {
        case 0: { // remove a random set by identity
            std::vector<EntryId> ids;
            for (int i = 0; i < list.count(); ++i)
                if (random() % 5 == 0) {
                    ids.push_back(list.idAt(i));
                    removed.emplace_back(i, *list.entry(i));
                }
            list.removeEntries(ids);
            break;
        }
        case 1: // put removed ones back, with their identities
            if (!removed.empty()) {
                std::sort(removed.begin(), removed.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                list.reinsert(removed);
                removed.clear();
            }
            break;
        case 2: { // new entries
            std::vector<std::pair<int, FileEntry>> fresh;
            for (int i = 0; i < 50; ++i)
                fresh.emplace_back(static_cast<int>(random() % (list.count() + 1)), named(NoEntry));
            list.reinsert(fresh);
            for (int i = 0; i < list.count(); ++i)
                if (known.insert(list.idAt(i)).second)
                    seen.push_back(list.idAt(i));
            break;
        }
        default: // one by one from the front, and a sort
            for (int i = 0; i < 10 && list.count() > 0; ++i)
                list.deleteEntry(static_cast<int>(random() % list.count()));
            list.sort(ListColumn::Name, round % 2 == 0);
            break;
        }
        expectFound(list, seen);
    }
    list.clear();
    expectFound(list, seen);
    list.reinsert({{0, named(seen.front())}});
    expectFound(list, seen);
}

} // namespace
