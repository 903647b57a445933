#include "operations/SearchWorker.h"

#include "OperationFixture.h"
#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

struct SearchFixture : OperationFixture {
    SearchEngine engine;

    SearchFixture() { engine.setParameterKeys(standardParameterKeys()); }

    void search(const std::string& what, bool selectionOnly = false,
                WorkMode mode = WorkMode::Whole) {
        engine.setFindWhat(T(what));
        run(std::make_unique<SearchWorker>(list, undo, engine, mode, selectionOnly, false));
    }
    void replace(const std::string& what, const std::string& with, bool selectionOnly = false,
                 WorkMode mode = WorkMode::Whole) {
        engine.setFindWhat(T(what));
        engine.setReplaceWith(T(with));
        run(std::make_unique<SearchWorker>(list, undo, engine, mode, selectionOnly, true));
    }
    std::vector<int> recordedIndexes() const {
        std::vector<int> indexes;
        if (undo.newest())
            for (const auto& snapshot : undo.newest()->recorded())
                indexes.push_back(snapshot.index);
        return indexes;
    }
};

TEST_F(SearchFixture, ASearchOnlyReportsCountsAndChangesNothing) {
    addEntries({"abab.txt", "xyz", "b.mp3"});
    list.setReport(2, U"old", StateImage::Done);
    search("ab");
    EXPECT_EQ(reports(), (std::vector<std::string>{"2 result(s) found", "0 result(s) found",
                                                   "0 result(s) found"}));
    EXPECT_EQ(images(), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(names(), (std::vector<std::string>{"abab.txt", "xyz", "b.mp3"}));
    EXPECT_EQ(undo.count(), 0);
}

struct ReplaceCase {
    const char* name;
    WorkMode mode;
    const char* what;
    const char* with;
    const char* nameAfter;
    const char* report;
    int image;
};

const ReplaceCase ReplaceCases[] = {
    {"song.mp3", WorkMode::Whole, "o", "0", "s0ng.mp3", "1 replace(s) made", 0},
    {"song.mp3", WorkMode::Whole, "x", "y", "song.mp3", "0 replace(s) made", 2},
    {"banana", WorkMode::Whole, "a", "a", "banana", "3 replace(s) made", 1},
    {"song.mp3", WorkMode::Name, "mp3", "ogg", "song.mp3", "0 replace(s) made", 2},
    {"song.mp3", WorkMode::Extension, "mp3", "ogg", "song.ogg", "1 replace(s) made", 0},
    {"mp3.mp3", WorkMode::Name, "mp3", "x", "x.mp3", "1 replace(s) made", 0},
    {"Song", WorkMode::Whole, "SONG", "tune", "tune", "1 replace(s) made", 0},
};

TEST_F(SearchFixture, ReplaceOutcomes) {
    for (const auto& c : ReplaceCases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.what);
        list.clear();
        addEntries({c.name});
        replace(c.what, c.with, false, c.mode);
        EXPECT_EQ(names(), std::vector<std::string>{c.nameAfter});
        EXPECT_EQ(reports(), std::vector<std::string>{c.report});
        EXPECT_EQ(images(), std::vector<int>{c.image});
    }
}

TEST_F(SearchFixture, SelectionOnlyStartsAtTheFirstSelectedAndRecordsFromThere) {
    addEntries({"a1", "a2", "a3", "a4", "a5"});
    for (int i = 0; i < 5; ++i)
        list.setReport(i, U"before", StateImage::Unchanged);
    list.setSelected(1, true);
    list.setSelected(3, true);
    replace("a", "b", true);
    EXPECT_EQ(names(), (std::vector<std::string>{"a1", "b2", "a3", "b4", "a5"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"before", "1 replace(s) made", "before",
                                                   "1 replace(s) made", "before"}));
    EXPECT_EQ(recordedIndexes(), (std::vector<int>{1, 2, 3, 4}));
    // The bar steps for each entry visited, so it stops short of its end.
    EXPECT_EQ(host.positions().back(), 4);
    EXPECT_EQ(host.maximum(), 5);
}

TEST_F(SearchFixture, NothingSelectedOrAnEmptyListChangesNothingButLeavesAStep) {
    addEntries({"a"});
    replace("a", "b", true);
    EXPECT_EQ(names(), std::vector<std::string>{"a"});
    EXPECT_EQ(undo.count(), 1);
    EXPECT_TRUE(recordedIndexes().empty());
    list.clear();
    replace("a", "b");
    EXPECT_EQ(undo.count(), 2);
    EXPECT_EQ(host.calls().back(), "count");
}

// A file whose last 128 bytes are an ID3v1 tag with this title and artist.
std::string taggedContent(const std::string& title, const std::string& artist) {
    std::string tag = "TAG";
    tag += title + std::string(30 - title.size(), '\0');
    tag += artist + std::string(30 - artist.size(), '\0');
    tag += std::string(30 + 4 + 30, '\0');
    tag += '\xff';
    return std::string(100, 'm') + tag;
}

TEST_F(SearchFixture, ParametersTakeTheTagOfTheEntry) {
    temp.write("07 x.mp3", taggedContent("Intro", "Band"));
    addEntries({"07 x.mp3", "untagged.mp3"});
    ASSERT_TRUE(list.hasTag(0));
    engine.setUseParams(true);
    engine.setUseWildcards(true);
    replace("*", "~artist - ~title", false, WorkMode::Name);
    EXPECT_EQ(names(), (std::vector<std::string>{"Band - Intro.mp3", " - .mp3"}));
}

TEST_F(SearchFixture, ParametersTakeTheEntryValues) {
    addEntries({"zero.mp3", "one.mp3"});
    list.setName(1, U"renamed.mp3");
    engine.setUseParams(true);
    engine.setUseWildcards(true);
    replace("*", "~index ~name", false, WorkMode::Name);
    // ~name is the original name; the extension stays in name mode.
    EXPECT_EQ(names(), (std::vector<std::string>{"1 zero.mp3.mp3", "2 one.mp3.mp3"}));
}

TEST_F(SearchFixture, AfterARunTheParametersHoldTheLastReplacedEntrysValues) {
    // With or without parameters in the replacement, stopped or not: the values are those of
    // the last entry that was replaced, as when they are set for each one.
    struct {
        bool useParams;
        int stopAt; // -1: no stop
        const char* name;
        const char* index;
        const char* title;
    } const cases[] = {
        {false, -1, "a2", "3", ""},    {true, -1, "a2", "3", ""}, {false, 2, "a0", "1", "Intro"},
        {true, 2, "a0", "1", "Intro"}, {false, 0, "", "", ""},    {true, 0, "", "", ""},
    };
    temp.write("a0", taggedContent("Intro", "Band"));
    addEntries({"a0", "x1", "a2", "x3"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.useParams) + " stop at " + std::to_string(c.stopAt));
        SearchEngine fresh;
        fresh.setParameterKeys(standardParameterKeys());
        fresh.setUseParams(c.useParams);
        fresh.setFindWhat(U"a");
        fresh.setReplaceWith(U"a");
        auto worker =
            std::make_unique<SearchWorker>(list, undo, fresh, WorkMode::Whole, false, true);
        auto* raw = worker.get();
        worker->setBeforeEntry([raw, &c](int reached) {
            if (reached == c.stopAt)
                raw->terminate();
        });
        run(std::move(worker));
        EXPECT_EQ(U8(fresh.params().find(U"~name")->value), c.name);
        EXPECT_EQ(U8(fresh.params().find(U"~index")->value), c.index);
        EXPECT_EQ(U8(fresh.params().find(U"~title")->value), c.title);
        EXPECT_EQ(U8(fresh.params().find(U"~folder")->value), *c.name ? temp / "" : "");
    }
}

TEST_F(SearchFixture, UndoRestoresNamesReportsAndImages) {
    addEntries({"abc", "xyz"});
    list.setReport(1, U"kept", StateImage::Done);
    replace("b", "B");
    ASSERT_EQ(names(), (std::vector<std::string>{"aBc", "xyz"}));
    undo.undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"abc", "xyz"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"", "kept"}));
    EXPECT_EQ(images(), (std::vector<int>{-1, 0}));
}

TEST_F(SearchFixture, AStopAfterKEntriesKeepsWhatWasDoneAndUndoRevertsIt) {
    addEntries({"a0", "a1", "a2", "a3"});
    engine.setFindWhat(U"a");
    engine.setReplaceWith(U"b");
    auto worker = std::make_unique<SearchWorker>(list, undo, engine, WorkMode::Whole, false, true);
    auto* raw = worker.get();
    worker->setBeforeEntry([raw](int reached) {
        if (reached == 2)
            raw->terminate();
    });
    run(std::move(worker));
    EXPECT_EQ(names(), (std::vector<std::string>{"b0", "b1", "a2", "a3"}));
    EXPECT_EQ(recordedIndexes(), (std::vector<int>{0, 1}));
    undo.undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
}

} // namespace

// "~counter" numbers the entries a run changes in the list's order: sorted first, the numbers
// follow the order shown; an entry without a match takes none.
TEST_F(SearchFixture, TheCounterNumbersTheChangedEntriesInListOrder) {
    struct Case {
        const char* what;
        engine::CounterSettings settings;
        bool throughSetup;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"from 1",
         {},
         false,
         {"A/a.mp3", "A/1 x1.mp3", "A/2 x2.mp3", "A/3 x10.mp3", "B/4 x3.mp3", "B/5 x9.mp3"}},
        {"start, step and width",
         {10, 10, 3, false},
         true,
         {"A/a.mp3", "A/010 x1.mp3", "A/020 x2.mp3", "A/030 x10.mp3", "B/040 x3.mp3",
          "B/050 x9.mp3"}},
        {"in each folder",
         {1, 1, 2, true},
         true,
         {"A/a.mp3", "A/01 x1.mp3", "A/02 x2.mp3", "A/03 x10.mp3", "B/01 x3.mp3", "B/02 x9.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        addEntries({"B/x9.mp3", "A/x10.mp3", "A/x2.mp3", "B/x3.mp3", "A/x1.mp3", "A/a.mp3"});
        // Names in natural order, then by folder: the folder sort keeps the names' order.
        list.sortNatural();
        list.sort(ListColumn::Folder, true);
        engine.setParameterKeys(withCounterKey(standardParameterKeys()));
        engine.params().counter().setSettings(c.settings);
        engine.setUseParams(true);
        engine.setFindWhat(U"x");
        engine.setReplaceWith(U"~counter x");
        if (c.throughSetup)
            run(std::make_unique<SearchWorker>(list, undo, takeSearchSetup(engine), WorkMode::Whole,
                                               false, true));
        else
            run(std::make_unique<SearchWorker>(list, undo, engine, WorkMode::Whole, false, true));
        std::vector<std::string> shown;
        for (int i = 0; i < list.count(); ++i)
            shown.push_back(U8(list.folder(i)).substr(temp.path().size()) + U8(list.name(i)));
        EXPECT_EQ(shown, c.expected);
    }
}
