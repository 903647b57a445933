#include "operations/InsertDeleteCaseWorker.h"

#include "OperationFixture.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

struct IdcFixture : OperationFixture {
    SearchEngine engine;

    IdcFixture() { engine.setParameterKeys(standardParameterKeys()); }

    void runIdc(InsertDeleteCaseArgs arguments, WorkMode mode = WorkMode::Whole) {
        arguments.workMode = mode;
        run(std::make_unique<InsertDeleteCaseWorker>(list, undo, engine, arguments));
    }
    static InsertDeleteCaseArgs insert(const std::string& text, Border at) {
        return InsertDeleteCaseArgs::insert(T(text), at);
    }
    static InsertDeleteCaseArgs deletion(Border from, Border to) {
        return InsertDeleteCaseArgs::deletion(from, to);
    }
};

constexpr Border start(int v) {
    return {v, false};
}
constexpr Border end(int v) {
    return {v, true};
}

struct IdcCase {
    const char* title;
    const char* name;
    InsertDeleteCaseArgs arguments;
    const char* nameAfter;
    const char* report;
    int image;
};

const char* const OutOfRange = "Borders are out of text range";

const IdcCase IdcCases[] = {
    {"insert at 2 from the start", "abcdef", IdcFixture::insert("X", start(2)), "abXcdef",
     "Inserted text at position 3", 0},
    {"insert at 0 from the end", "abcdef", IdcFixture::insert("X", end(0)), "abcdefX",
     "Inserted text at position 7", 0},
    {"insert at 6 from the end", "abcdef", IdcFixture::insert("X", end(6)), "Xabcdef",
     "Inserted text at position 1", 0},
    {"insert at 0 from the start", "abcdef", IdcFixture::insert("X", start(0)), "Xabcdef",
     "Inserted text at position 1", 0},
    {"insert at 7 from the start", "abcdef", IdcFixture::insert("X", start(7)), "abcdef",
     OutOfRange, 2},
    {"insert at 7 from the end", "abcdef", IdcFixture::insert("X", end(7)), "abcdef", OutOfRange,
     2},
    {"insert into an empty text at 0", "", IdcFixture::insert("X", end(0)), "X",
     "Inserted text at position 1", 0},
    {"insert into an empty text at 1", "", IdcFixture::insert("X", start(1)), "", OutOfRange, 2},
    {"delete 1 to 3 from the start", "abcdef", IdcFixture::deletion(start(1), start(3)), "adef",
     "Deleted 2 character(s) from position 2", 0},
    {"delete in reverse order", "abcdef", IdcFixture::deletion(start(3), start(1)), "adef",
     "Deleted 2 character(s) from position 2", 0},
    {"delete 2 from the end to 0 from the start", "abcdef", IdcFixture::deletion(end(2), start(0)),
     "ef", "Deleted 4 character(s) from position 1", 0},
    {"delete an empty range", "abcdef", IdcFixture::deletion(start(2), end(4)), "abcdef",
     "Range is empty, nohing deleted", 1},
    {"delete past the end", "abcdef", IdcFixture::deletion(start(1), start(9)), "abcdef",
     OutOfRange, 2},
    {"change case", "the end of it", InsertDeleteCaseArgs::changeCase(3, nullptr), "The End Of It",
     "Changed case", 0},
    {"change case, key words", "the end of it",
     InsertDeleteCaseArgs::changeCase(4, &caseSmallWords()), "The End of It", "Changed case", 0},
    {"change case without letters", "01 - 02", InsertDeleteCaseArgs::changeCase(1, nullptr),
     "01 - 02", "Changed case", 0},
};

TEST_F(IdcFixture, Cases) {
    for (const auto& c : IdcCases) {
        SCOPED_TRACE(c.title);
        list.clear();
        addEntries({"placeholder"});
        list.setName(0, T(c.name));
        runIdc(c.arguments);
        EXPECT_EQ(names(), std::vector<std::string>{c.nameAfter});
        EXPECT_EQ(reports(), std::vector<std::string>{c.report});
        EXPECT_EQ(images(), std::vector<int>{c.image});
    }
}

TEST_F(IdcFixture, TheBordersFitEachNameAnew) {
    addEntries({"ab", "abcdef"});
    runIdc(insert("X", start(3)));
    EXPECT_EQ(names(), (std::vector<std::string>{"ab", "abcXdef"}));
    EXPECT_EQ(images(), (std::vector<int>{2, 0}));
}

TEST_F(IdcFixture, InNameModeTheExtensionStays) {
    addEntries({"song.mp3"});
    runIdc(insert("X", end(0)), WorkMode::Name);
    EXPECT_EQ(names(), std::vector<std::string>{"songX.mp3"});
    runIdc(InsertDeleteCaseArgs::changeCase(1, nullptr), WorkMode::Extension);
    EXPECT_EQ(names(), std::vector<std::string>{"songX.MP3"});
}

TEST_F(IdcFixture, ParametersNumberTheEntriesFromOne) {
    addEntries({"a", "b", "c"});
    engine.setUseParams(true);
    runIdc(insert("~index-", start(0)));
    EXPECT_EQ(names(), (std::vector<std::string>{"1-a", "2-b", "3-c"}));
    // ~name is the current name here.
    list.setName(0, U"z");
    runIdc(insert("/~name", end(0)));
    EXPECT_EQ(names()[0], "z/z");
    engine.setUseParams(false);
    runIdc(insert("~index", start(0)));
    EXPECT_EQ(names()[1], "~index2-b/2-b");
}

// Every entry an insert changes takes the next number; a name the borders do not fit takes none.
TEST_F(IdcFixture, TheCounterNumbersEachInsert) {
    addEntries({"abc", "a", "abcd"});
    engine.setParameterKeys(withCounterKey(standardParameterKeys()));
    engine.params().counter().setSettings({7, 2, 2, false});
    engine.setUseParams(true);
    runIdc(insert("~counter_", start(2)));
    EXPECT_EQ(names(), (std::vector<std::string>{"ab07_c", "a", "ab09_cd"}));
    // Each run counts afresh.
    runIdc(insert("-~counter", end(0)));
    EXPECT_EQ(names(), (std::vector<std::string>{"ab07_c-07", "a-09", "ab09_cd-11"}));
}

TEST_F(IdcFixture, ArgumentsThatFitNoNameEndTheRunBeforeItStarts) {
    const InsertDeleteCaseArgs refused[] = {
        insert("", start(0)),
        insert("X", start(-1)),
        deletion(start(-1), start(2)),
        deletion(start(0), end(-2)),
    };
    addEntries({"abc"});
    int steps = 0;
    for (const auto& arguments : refused) {
        runIdc(arguments);
        ++steps;
        EXPECT_EQ(names(), std::vector<std::string>{"abc"});
        EXPECT_EQ(reports(), std::vector<std::string>{""});
        // An empty step stays in the history.
        EXPECT_EQ(undo.count(), steps);
        EXPECT_EQ(undo.newest()->count(), 0);
    }
}

TEST_F(IdcFixture, SelectionOnlyAndUndo) {
    addEntries({"a", "b", "c"});
    list.setSelected(1, true);
    runIdc(InsertDeleteCaseArgs::insert(U"X", end(0), true));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "bX", "c"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"", "Inserted text at position 2", ""}));
    // Entries 1 and 2 were visited and recorded.
    EXPECT_EQ(undo.newest()->count(), 2);
    undo.undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(IdcFixture, TheWorkerKeepsItsOwnSmallWords) {
    addEntries({"the end of it"});
    SmallWords words = {U"end"};
    auto arguments = InsertDeleteCaseArgs::changeCase(4, &words);
    arguments.workMode = WorkMode::Whole;
    auto worker = std::make_unique<InsertDeleteCaseWorker>(list, undo, engine, arguments);
    words = {U"the"};
    run(std::move(worker));
    EXPECT_EQ(names(), std::vector<std::string>{"The end Of It"});
}

} // namespace
