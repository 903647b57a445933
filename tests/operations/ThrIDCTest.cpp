#include "operations/ThrIDC.h"

#include "OperationFixture.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct IdcFixture : OperationFixture {
    TZbSearchEngine engine;

    IdcFixture() { engine.SetParameterKeys(StandardParameterKeys()); }

    void RunIdc(const TIdcArguments& arguments, TWorkMode mode = TWorkMode::Whole) {
        Run(std::make_unique<ThrIDC>(list, undo, engine, mode, arguments));
    }
    static TIdcArguments Insert(const std::string& text, TBorder at) {
        return TIdcArguments::Insert(T(text), at);
    }
    static TIdcArguments Delete(TBorder from, TBorder to) {
        return TIdcArguments::Delete(from, to);
    }
};

constexpr TBorder Start(int v) {
    return {v, false};
}
constexpr TBorder End(int v) {
    return {v, true};
}

struct TIdcCase {
    const char* Title;
    const char* Name;
    TIdcArguments Arguments;
    const char* NameAfter;
    const char* Report;
    int Image;
};

const char* const OutOfRange = "Borders are out of text range";

const TIdcCase IdcCases[] = {
    {"insert at 2 from the start", "abcdef", IdcFixture::Insert("X", Start(2)), "abXcdef",
     "Inserted text at position 3", 0},
    {"insert at 0 from the end", "abcdef", IdcFixture::Insert("X", End(0)), "abcdefX",
     "Inserted text at position 7", 0},
    {"insert at 6 from the end", "abcdef", IdcFixture::Insert("X", End(6)), "Xabcdef",
     "Inserted text at position 1", 0},
    {"insert at 0 from the start", "abcdef", IdcFixture::Insert("X", Start(0)), "Xabcdef",
     "Inserted text at position 1", 0},
    {"insert at 7 from the start", "abcdef", IdcFixture::Insert("X", Start(7)), "abcdef",
     OutOfRange, 2},
    {"insert at 7 from the end", "abcdef", IdcFixture::Insert("X", End(7)), "abcdef", OutOfRange,
     2},
    {"insert into an empty text at 0", "", IdcFixture::Insert("X", End(0)), "X",
     "Inserted text at position 1", 0},
    {"insert into an empty text at 1", "", IdcFixture::Insert("X", Start(1)), "", OutOfRange, 2},
    {"delete 1 to 3 from the start", "abcdef", IdcFixture::Delete(Start(1), Start(3)), "adef",
     "Deleted 2 character(s) from position 2", 0},
    {"delete in reverse order", "abcdef", IdcFixture::Delete(Start(3), Start(1)), "adef",
     "Deleted 2 character(s) from position 2", 0},
    {"delete 2 from the end to 0 from the start", "abcdef", IdcFixture::Delete(End(2), Start(0)),
     "ef", "Deleted 4 character(s) from position 1", 0},
    {"delete an empty range", "abcdef", IdcFixture::Delete(Start(2), End(4)), "abcdef",
     "Range is empty, nohing deleted", 1},
    {"delete past the end", "abcdef", IdcFixture::Delete(Start(1), Start(9)), "abcdef", OutOfRange,
     2},
    {"change case", "the end of it", TIdcArguments::Case(3, nullptr), "The End Of It",
     "Changed case", 0},
    {"change case, key words", "the end of it", TIdcArguments::Case(4, &CaseSmallWords()),
     "The End of It", "Changed case", 0},
    {"change case without letters", "01 - 02", TIdcArguments::Case(1, nullptr), "01 - 02",
     "Changed case", 0},
};

TEST_F(IdcFixture, Cases) {
    for (const auto& c : IdcCases) {
        SCOPED_TRACE(c.Title);
        list.Clear();
        AddEntries({"placeholder"});
        list.SetName(0, T(c.Name));
        RunIdc(c.Arguments);
        EXPECT_EQ(Names(), std::vector<std::string>{c.NameAfter});
        EXPECT_EQ(Reports(), std::vector<std::string>{c.Report});
        EXPECT_EQ(Images(), std::vector<int>{c.Image});
    }
}

TEST_F(IdcFixture, TheBordersFitEachNameAnew) {
    AddEntries({"ab", "abcdef"});
    RunIdc(Insert("X", Start(3)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ab", "abcXdef"}));
    EXPECT_EQ(Images(), (std::vector<int>{2, 0}));
}

TEST_F(IdcFixture, InNameModeTheExtensionStays) {
    AddEntries({"song.mp3"});
    RunIdc(Insert("X", End(0)), TWorkMode::Name);
    EXPECT_EQ(Names(), std::vector<std::string>{"songX.mp3"});
    RunIdc(TIdcArguments::Case(1, nullptr), TWorkMode::Extension);
    EXPECT_EQ(Names(), std::vector<std::string>{"songX.MP3"});
}

TEST_F(IdcFixture, ParametersNumberTheEntriesFromOne) {
    AddEntries({"a", "b", "c"});
    engine.SetUseParams(true);
    RunIdc(Insert("~index-", Start(0)));
    EXPECT_EQ(Names(), (std::vector<std::string>{"1-a", "2-b", "3-c"}));
    // ~name is the current name here.
    list.SetName(0, U"z");
    RunIdc(Insert("/~name", End(0)));
    EXPECT_EQ(Names()[0], "z/z");
    engine.SetUseParams(false);
    RunIdc(Insert("~index", Start(0)));
    EXPECT_EQ(Names()[1], "~index2-b/2-b");
}

TEST_F(IdcFixture, ArgumentsThatFitNoNameEndTheRunBeforeItStarts) {
    const TIdcArguments refused[] = {
        Insert("", Start(0)),
        Insert("X", Start(-1)),
        Delete(Start(-1), Start(2)),
        Delete(Start(0), End(-2)),
    };
    AddEntries({"abc"});
    int steps = 0;
    for (const auto& arguments : refused) {
        RunIdc(arguments);
        ++steps;
        EXPECT_EQ(Names(), std::vector<std::string>{"abc"});
        EXPECT_EQ(Reports(), std::vector<std::string>{""});
        // An empty step stays in the history.
        EXPECT_EQ(undo.Count(), steps);
        EXPECT_EQ(undo.Newest()->Count(), 0);
    }
}

TEST_F(IdcFixture, SelectionOnlyAndUndo) {
    AddEntries({"a", "b", "c"});
    list.SetSelected(1, true);
    RunIdc(TIdcArguments::Insert(U"X", End(0), true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "bX", "c"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"", "Inserted text at position 2", ""}));
    // Entries 1 and 2 were visited and recorded.
    EXPECT_EQ(undo.Newest()->Count(), 2);
    undo.Undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(IdcFixture, TheWorkerKeepsItsOwnSmallWords) {
    AddEntries({"the end of it"});
    TSmallWords words = {U"end"};
    const auto arguments = TIdcArguments::Case(4, &words);
    auto worker = std::make_unique<ThrIDC>(list, undo, engine, TWorkMode::Whole, arguments);
    words = {U"the"};
    Run(std::move(worker));
    EXPECT_EQ(Names(), std::vector<std::string>{"The end Of It"});
}

} // namespace
