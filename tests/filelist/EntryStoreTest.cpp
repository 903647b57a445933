#include "filelist/EntryStore.h"

#include "filelist/FileList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;

namespace {

StoredEntry entryWith(EntryId id) {
    StoredEntry e;
    e.id = id;
    e.names.assign(Text(id % 3, U'x'), Text(40 + id % 9, U'o')); // some names empty
    e.report = Text(id % 2, U'r');
    return e;
}

void expectSame(const EntryStore& store, const std::vector<EntryId>& model) {
    ASSERT_EQ(store.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        const StoredEntry expected = entryWith(model[i]);
        ASSERT_EQ(store[i].id, model[i]) << i;
        ASSERT_EQ(store[i].name(), expected.name()) << i;
        ASSERT_EQ(store[i].originalName(), expected.originalName()) << i;
        ASSERT_EQ(store[i].report, expected.report) << i;
    }
}

// Every change, against a plain vector doing the same, over sizes that cross the blocks'
// borders both ways.
TEST(EntryStore, KeepsTheOrderOfAPlainVector) {
    std::mt19937 random(11);
    EntryStore store;
    std::vector<EntryId> model;
    EntryId next = 1;
    for (int round = 0; round < 400; ++round) {
        const auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        switch (pick(6)) {
        case 0: { // a run appended
            const std::size_t count = pick(300);
            for (std::size_t i = 0; i < count; ++i) {
                store.pushBack(entryWith(next));
                model.push_back(next++);
            }
            break;
        }
        case 1: { // put in at a place, the end included
            const std::size_t at = pick(model.size() + 1);
            store.insert(at, entryWith(next));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), next++);
            break;
        }
        case 2:
            if (!model.empty()) {
                const std::size_t at = pick(model.size());
                store.erase(at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        case 3: { // a random share removed
            std::vector<bool> removed(model.size());
            const std::size_t share = pick(4);
            for (auto&& flag : removed)
                flag = pick(4) < share;
            store.removeMasked(removed);
            std::vector<EntryId> kept;
            for (std::size_t i = 0; i < model.size(); ++i)
                if (!removed[i])
                    kept.push_back(model[i]);
            model = kept;
            break;
        }
        case 4: { // shuffled, with some entries left where they are
            std::vector<std::uint32_t> order(model.size());
            std::iota(order.begin(), order.end(), 0u);
            const std::size_t shuffled = pick(model.size() + 1);
            std::shuffle(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shuffled),
                         random);
            store.permute(order);
            std::vector<EntryId> placed(model.size());
            for (std::size_t k = 0; k < order.size(); ++k)
                placed[k] = model[order[k]];
            model = placed;
            break;
        }
        case 5: { // cut back
            const std::size_t count = pick(model.size() + 1);
            store.resize(count);
            model.resize(count);
            break;
        }
        }
        expectSame(store, model);
    }
    store.clear();
    EXPECT_TRUE(store.empty());
}

// A store grown again after it was cut back holds fresh entries, not the old ones' values.
TEST(EntryStore, GrowsWithEmptyEntries) {
    EntryStore store;
    for (EntryId id = 1; id <= 600; ++id)
        store.pushBack(entryWith(id));
    store.resize(3);
    store.resize(600);
    for (std::size_t i = 3; i < 600; ++i) {
        ASSERT_EQ(store[i].id, NoEntry) << i;
        ASSERT_TRUE(store[i].name().empty()) << i;
        ASSERT_TRUE(store[i].originalName().empty()) << i;
        ASSERT_TRUE(store[i].report.empty()) << i;
    }
}

// Both names of an entry in one block give back what was put in, empty ones and the
// characters at the ends of the range included, also when made from their own views.
TEST(EntryNames, GiveBackBothNames) {
    const Text samples[] = {U"", U"a", U"caf\u00e9.mp3", Text{0xDC80, 0x10FFFF, 0},
                            Text(1000, U'n')};
    for (const Text& name : samples) {
        for (const Text& original : samples) {
            EntryNames names(name, original);
            EXPECT_EQ(names.name(), name);
            EXPECT_EQ(names.originalName(), original);
            const EntryNames copied = names;
            EXPECT_EQ(copied.name(), name);
            EXPECT_EQ(copied.originalName(), original);
            names.assign(names.originalName(), names.name()); // swapped, from its own views
            EXPECT_EQ(names.name(), original);
            EXPECT_EQ(names.originalName(), name);
            EXPECT_NE(names.name().data(), nullptr); // readers may copy from an empty one
        }
    }
}

// A stored entry and the FileEntry copied from it hold the same fields.
TEST(EntryNames, StoredEntryCopiesBack) {
    FileEntry e;
    e.id = 9;
    e.name = U"new.mp3";
    e.originalName = U"old.mp3";
    e.folder = std::make_shared<const Text>(U"/m/");
    e.size = 123;
    e.report = U"Changed name";
    e.stateImage = StateImage::Done;
    e.selected = true;
    e.error = 5;
    const FileEntry expected = e;
    const FileEntry back = StoredEntry(std::move(e)).copy();
    EXPECT_EQ(back.id, expected.id);
    EXPECT_EQ(back.name, expected.name);
    EXPECT_EQ(back.originalName, expected.originalName);
    EXPECT_EQ(back.folderText(), expected.folderText());
    EXPECT_EQ(back.size, expected.size);
    EXPECT_EQ(back.report, expected.report);
    EXPECT_EQ(back.stateImage, expected.stateImage);
    EXPECT_EQ(back.selected, expected.selected);
    EXPECT_EQ(back.error, expected.error);
}

// Writing a proposed name moves both names to a new block: the already-listed test, which
// keeps views of the original names, still finds every listed file and no other.
TEST(EntryNames, TheListedTestFollowsNewBlocks) {
    FileList list;
    for (int i = 0; i < 20; ++i)
        list.addEntry(U"/f/file " + text::fromAscii(std::to_string(i)), -1, 0);
    ASSERT_TRUE(list.isDuplicateEntry(U"file 3", U"/f/", -1)); // the index is made here
    for (int i = 0; i < 20; ++i)
        list.setName(i, Text(100 + i, U'n'));
    list.setWorkPart(4, WorkMode::Name, U"part");
    list.setOriginalName(5, U"moved");
    for (int i = 0; i < 20; ++i) {
        const Text original =
            i == 5 ? Text(U"moved") : U"file " + text::fromAscii(std::to_string(i));
        EXPECT_TRUE(list.isDuplicateEntry(original, U"/f/", -1)) << i;
        EXPECT_EQ(list.originalName(i), original);
    }
    EXPECT_FALSE(list.isDuplicateEntry(U"file 5", U"/f/", -1));
    EXPECT_FALSE(list.isDuplicateEntry(Text(100, U'n'), U"/f/", -1));
}

// A million entries pay for every byte of the stored entry: its fields fill a cache line.
TEST(EntryStore, StoredEntryFillsOneCacheLine) {
    if constexpr (sizeof(void*) == 8) {
        EXPECT_EQ(sizeof(StoredEntry), 64u);
    }
}

} // namespace
