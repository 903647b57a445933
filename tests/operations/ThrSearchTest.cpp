#include "operations/ThrSearch.h"

#include "OperationFixture.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct SearchFixture : OperationFixture {
    TZbSearchEngine engine;

    SearchFixture() { engine.SetParameterKeys(StandardParameterKeys()); }

    void Search(const std::string& what, bool selectionOnly = false,
                TWorkMode mode = TWorkMode::Whole) {
        engine.SetFindWhat(T(what));
        Run(std::make_unique<ThrSearch>(list, undo, engine, mode, selectionOnly, false));
    }
    void Replace(const std::string& what, const std::string& with, bool selectionOnly = false,
                 TWorkMode mode = TWorkMode::Whole) {
        engine.SetFindWhat(T(what));
        engine.SetReplaceWith(T(with));
        Run(std::make_unique<ThrSearch>(list, undo, engine, mode, selectionOnly, true));
    }
    std::vector<int> RecordedIndexes() const {
        std::vector<int> indexes;
        if (undo.Newest())
            for (const auto& snapshot : undo.Newest()->Recorded())
                indexes.push_back(snapshot.Index);
        return indexes;
    }
};

TEST_F(SearchFixture, ASearchOnlyReportsCountsAndChangesNothing) {
    AddEntries({"abab.txt", "xyz", "b.mp3"});
    list.SetReport(2, U"old", TStateImage::Done);
    Search("ab");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"2 result(s) found", "0 result(s) found",
                                                   "0 result(s) found"}));
    EXPECT_EQ(Images(), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"abab.txt", "xyz", "b.mp3"}));
    EXPECT_EQ(undo.Count(), 0);
}

struct TReplaceCase {
    const char* Name;
    TWorkMode Mode;
    const char* What;
    const char* With;
    const char* NameAfter;
    const char* Report;
    int Image;
};

const TReplaceCase ReplaceCases[] = {
    {"song.mp3", TWorkMode::Whole, "o", "0", "s0ng.mp3", "1 replace(s) made", 0},
    {"song.mp3", TWorkMode::Whole, "x", "y", "song.mp3", "0 replace(s) made", 2},
    {"banana", TWorkMode::Whole, "a", "a", "banana", "3 replace(s) made", 1},
    {"song.mp3", TWorkMode::Name, "mp3", "ogg", "song.mp3", "0 replace(s) made", 2},
    {"song.mp3", TWorkMode::Extension, "mp3", "ogg", "song.ogg", "1 replace(s) made", 0},
    {"mp3.mp3", TWorkMode::Name, "mp3", "x", "x.mp3", "1 replace(s) made", 0},
    {"Song", TWorkMode::Whole, "SONG", "tune", "tune", "1 replace(s) made", 0},
};

TEST_F(SearchFixture, ReplaceOutcomes) {
    for (const auto& c : ReplaceCases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.What);
        list.Clear();
        AddEntries({c.Name});
        Replace(c.What, c.With, false, c.Mode);
        EXPECT_EQ(Names(), std::vector<std::string>{c.NameAfter});
        EXPECT_EQ(Reports(), std::vector<std::string>{c.Report});
        EXPECT_EQ(Images(), std::vector<int>{c.Image});
    }
}

TEST_F(SearchFixture, SelectionOnlyStartsAtTheFirstSelectedAndRecordsFromThere) {
    AddEntries({"a1", "a2", "a3", "a4", "a5"});
    for (int i = 0; i < 5; ++i)
        list.SetReport(i, U"before", TStateImage::Unchanged);
    list.SetSelected(1, true);
    list.SetSelected(3, true);
    Replace("a", "b", true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a1", "b2", "a3", "b4", "a5"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"before", "1 replace(s) made", "before",
                                                   "1 replace(s) made", "before"}));
    EXPECT_EQ(RecordedIndexes(), (std::vector<int>{1, 2, 3, 4}));
    // The bar steps for each entry visited, so it stops short of its end.
    EXPECT_EQ(host.Positions().back(), 4);
    EXPECT_EQ(host.Maximum(), 5);
}

TEST_F(SearchFixture, NothingSelectedOrAnEmptyListChangesNothingButLeavesAStep) {
    AddEntries({"a"});
    Replace("a", "b", true);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(undo.Count(), 1);
    EXPECT_TRUE(RecordedIndexes().empty());
    list.Clear();
    Replace("a", "b");
    EXPECT_EQ(undo.Count(), 2);
    EXPECT_EQ(host.Calls().back(), "count");
}

// A file whose last 128 bytes are an ID3v1 tag with this title and artist.
std::string TaggedContent(const std::string& title, const std::string& artist) {
    std::string tag = "TAG";
    tag += title + std::string(30 - title.size(), '\0');
    tag += artist + std::string(30 - artist.size(), '\0');
    tag += std::string(30 + 4 + 30, '\0');
    tag += '\xff';
    return std::string(100, 'm') + tag;
}

TEST_F(SearchFixture, ParametersTakeTheTagOfTheEntry) {
    temp.Write("07 x.mp3", TaggedContent("Intro", "Band"));
    AddEntries({"07 x.mp3", "untagged.mp3"});
    ASSERT_TRUE(list.HasTag(0));
    engine.SetUseParams(true);
    engine.SetUseWildcards(true);
    Replace("*", "~artist - ~title", false, TWorkMode::Name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band - Intro.mp3", " - .mp3"}));
}

TEST_F(SearchFixture, ParametersTakeTheEntryValues) {
    AddEntries({"zero.mp3", "one.mp3"});
    list.SetName(1, U"renamed.mp3");
    engine.SetUseParams(true);
    engine.SetUseWildcards(true);
    Replace("*", "~index ~name", false, TWorkMode::Name);
    // ~name is the original name; the extension stays in name mode.
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 zero.mp3.mp3", "2 one.mp3.mp3"}));
}

TEST_F(SearchFixture, AfterARunTheParametersHoldTheLastReplacedEntrysValues) {
    // With or without parameters in the replacement, stopped or not: the values are those of
    // the last entry that was replaced, as when they are set for each one.
    struct {
        bool UseParams;
        int StopAt; // -1: no stop
        const char* Name;
        const char* Index;
        const char* Title;
    } const cases[] = {
        {false, -1, "a2", "3", ""},    {true, -1, "a2", "3", ""}, {false, 2, "a0", "1", "Intro"},
        {true, 2, "a0", "1", "Intro"}, {false, 0, "", "", ""},    {true, 0, "", "", ""},
    };
    temp.Write("a0", TaggedContent("Intro", "Band"));
    AddEntries({"a0", "x1", "a2", "x3"});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.UseParams) + " stop at " + std::to_string(c.StopAt));
        TZbSearchEngine fresh;
        fresh.SetParameterKeys(StandardParameterKeys());
        fresh.SetUseParams(c.UseParams);
        fresh.SetFindWhat(U"a");
        fresh.SetReplaceWith(U"a");
        auto worker = std::make_unique<ThrSearch>(list, undo, fresh, TWorkMode::Whole, false, true);
        auto* raw = worker.get();
        worker->SetBeforeEntry([raw, &c](int reached) {
            if (reached == c.StopAt)
                raw->Terminate();
        });
        Run(std::move(worker));
        EXPECT_EQ(U8(fresh.Params().Find(U"~name")->Value), c.Name);
        EXPECT_EQ(U8(fresh.Params().Find(U"~index")->Value), c.Index);
        EXPECT_EQ(U8(fresh.Params().Find(U"~title")->Value), c.Title);
        EXPECT_EQ(U8(fresh.Params().Find(U"~folder")->Value), *c.Name ? temp / "" : "");
    }
}

TEST_F(SearchFixture, UndoRestoresNamesReportsAndImages) {
    AddEntries({"abc", "xyz"});
    list.SetReport(1, U"kept", TStateImage::Done);
    Replace("b", "B");
    ASSERT_EQ(Names(), (std::vector<std::string>{"aBc", "xyz"}));
    undo.Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"abc", "xyz"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"", "kept"}));
    EXPECT_EQ(Images(), (std::vector<int>{-1, 0}));
}

TEST_F(SearchFixture, AStopAfterKEntriesKeepsWhatWasDoneAndUndoRevertsIt) {
    AddEntries({"a0", "a1", "a2", "a3"});
    engine.SetFindWhat(U"a");
    engine.SetReplaceWith(U"b");
    auto worker = std::make_unique<ThrSearch>(list, undo, engine, TWorkMode::Whole, false, true);
    auto* raw = worker.get();
    worker->SetBeforeEntry([raw](int reached) {
        if (reached == 2)
            raw->Terminate();
    });
    Run(std::move(worker));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b0", "b1", "a2", "a3"}));
    EXPECT_EQ(RecordedIndexes(), (std::vector<int>{0, 1}));
    undo.Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a0", "a1", "a2", "a3"}));
}

} // namespace
