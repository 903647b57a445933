#include "session/Session.h"

#include "engine/SearchSetup.h"
#include "operations/EntryFiles.h"
#include "operations/RecordingHost.h"
#include "operations/SearchWorker.h"
#include "session/SessionObserver.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace morwick::session;

namespace {

// The arguments with the part of the names they work on.
template <class Args> Args inPart(Args args, WorkMode mode) {
    args.workMode = mode;
    return args;
}

std::string U8(TextView text) {
    return toUtf8(text);
}

struct CountingObserver : SessionObserver {
    void entriesChanged() override { ++entries; }
    void namesChanged() override { ++names; }
    void undoChanged() override { ++undo; }
    std::atomic<int> entries{0};
    std::atomic<int> names{0};
    std::atomic<int> undo{0};
};

// Holds every run before entry 1 until the test lets it go, telling the test when it got there.
struct Hold {
    std::promise<void> reached;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool armed = true;

    void install(Session& session) {
        session.setWorkerSetup([this](Worker& worker) {
            if (!armed)
                return;
            armed = false;
            worker.setBeforeEntry([this, released = released](int theReached) {
                if (theReached == 1) {
                    reached.set_value();
                    released.wait();
                }
            });
        });
    }
};

struct SessionFixture : ::testing::Test {
    TempFolder temp;
    RecordingHost host;
    Session session{host};

    void addEntries(const std::vector<std::string>& names) {
        for (const auto& name : names)
            addFileEntry(session.list(), fromUtf8(temp / name), 0, 0);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> theNames;
        for (int i = 0; i < session.list().count(); ++i)
            theNames.push_back(U8(session.list().name(i)));
        return theNames;
    }
    std::vector<std::string> reports() const {
        std::vector<std::string> theReports;
        for (int i = 0; i < session.list().count(); ++i)
            theReports.push_back(U8(session.list().report(i)));
        return theReports;
    }
};

TEST_F(SessionFixture, EachOperationRunsItsWorkerOverTheListWithItsArguments) {
    SearchArgs replace;
    replace.findWhat = U"a";
    replace.replace = ReplaceArgs{U"o", false, false};
    SearchArgs wildcards;
    wildcards.findWhat = U"b*";
    wildcards.useWildcards = true;
    wildcards.replace = ReplaceArgs{U"B", false, false};
    SearchArgs search;
    search.findWhat = U"a";
    InsertDeleteCaseArgs insert = InsertDeleteCaseArgs::insert(U"-", Border{1, false});
    InsertDeleteCaseArgs remove =
        InsertDeleteCaseArgs::deletion(Border{0, false}, Border{1, false});
    const SmallWords none;
    InsertDeleteCaseArgs upper = InsertDeleteCaseArgs::changeCase(1, &none);
    struct {
        const char* label;
        std::function<bool(Session&)> start;
        std::vector<std::string> names;
        std::vector<std::string> reports;
    } const cases[] = {
        {"replace whole",
         [&](Session& s) { return s.search(inPart(replace, WorkMode::Whole)); },
         {"bonono.txt", "cob.oit"},
         {"3 replace(s) made", "2 replace(s) made"}},
        {"replace ext",
         [&](Session& s) { return s.search(inPart(replace, WorkMode::Extension)); },
         {"banana.txt", "cab.oit"},
         {"0 replace(s) made", "1 replace(s) made"}},
        {"wildcards",
         [&](Session& s) { return s.search(inPart(wildcards, WorkMode::Name)); },
         {"B.txt", "caB.ait"},
         {"1 replace(s) made", "1 replace(s) made"}},
        {"search",
         [&](Session& s) { return s.search(inPart(search, WorkMode::Name)); },
         {"banana.txt", "cab.ait"},
         {"3 result(s) found", "1 result(s) found"}},
        {"insert",
         [&](Session& s) { return s.changeNames(inPart(insert, WorkMode::Name)); },
         {"b-anana.txt", "c-ab.ait"},
         {"Inserted text at position 2", "Inserted text at position 2"}},
        {"delete",
         [&](Session& s) { return s.changeNames(inPart(remove, WorkMode::Extension)); },
         {"banana.xt", "cab.it"},
         {}},
        {"case",
         [&](Session& s) { return s.changeNames(inPart(upper, WorkMode::Whole)); },
         {"BANANA.TXT", "CAB.AIT"},
         {}},
        {"check",
         [&](Session& s) { return s.check(); },
         {"banana.txt", "cab.ait"},
         {"No changes were made", "No changes were made"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingHost caseHost;
        Session fresh(caseHost);
        for (const char* name : {"banana.txt", "cab.ait"})
            addFileEntry(fresh.list(), fromUtf8(temp / name), 0, 0);
        ASSERT_TRUE(c.start(fresh));
        fresh.wait();
        std::vector<std::string> theNames, theReports;
        for (int i = 0; i < fresh.list().count(); ++i) {
            theNames.push_back(U8(fresh.list().name(i)));
            theReports.push_back(U8(fresh.list().report(i)));
        }
        EXPECT_EQ(theNames, c.names);
        if (!c.reports.empty()) {
            EXPECT_EQ(theReports, c.reports);
        }
        EXPECT_EQ(caseHost.calls().front(), "enter");
    }
}

TEST_F(SessionFixture, EachWayOfAddingListsItsFiles) {
    temp.write("a.txt");
    temp.write("b.txt");
    temp.write("sub/c.txt");
    const Text folder = fromUtf8(temp.path());
    struct {
        AddArguments args;
        std::vector<std::string> names;
    } const cases[] = {
        {{AddWhat::Files, {fromUtf8(temp / "b.txt")}, {}}, {"b.txt"}},
        {{AddWhat::Folder, {}, folder}, {"a.txt", "b.txt"}},
        {{AddWhat::FolderTree, {}, folder}, {"a.txt", "b.txt", "c.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        RecordingHost caseHost;
        Session fresh(caseHost);
        ASSERT_TRUE(fresh.add(c.args));
        fresh.wait();
        std::vector<std::string> theNames;
        for (int i = 0; i < fresh.list().count(); ++i)
            theNames.push_back(U8(fresh.list().name(i)));
        std::sort(theNames.begin(), theNames.end());
        EXPECT_EQ(theNames, c.names);
        // Adding leaves nothing to undo.
        EXPECT_EQ(fresh.undo().count(), 0);
    }
}

TEST_F(SessionFixture, ASecondOperationIsRefusedWhileOneRunsAndLeavesTheEngineAlone) {
    addEntries({"a0", "a1", "a2"});
    Hold hold;
    hold.install(session);
    SearchArgs first;
    first.findWhat = U"a";
    first.replace = ReplaceArgs{U"b", false, false};
    ASSERT_TRUE(session.search(inPart(first, WorkMode::Whole)));
    hold.reached.get_future().wait();

    SearchArgs second;
    second.findWhat = U"0";
    second.matchCase = true;
    second.replace = ReplaceArgs{U"z", true, true};
    EXPECT_FALSE(session.search(inPart(second, WorkMode::Whole)));
    EXPECT_FALSE(
        session.changeNames(inPart(InsertDeleteCaseArgs::insert(U"x", Border{}), WorkMode::Whole)));
    EXPECT_FALSE(session.add(AddArguments{AddWhat::Folder, {}, fromUtf8(temp.path())}));
    EXPECT_FALSE(session.apply());
    EXPECT_FALSE(session.check());
    EXPECT_FALSE(session.findDuplicates());
    EXPECT_EQ(U8(session.engine().findWhat()), "a");
    EXPECT_EQ(U8(session.engine().replaceWith()), "b");
    EXPECT_FALSE(session.engine().matchCase());
    EXPECT_FALSE(session.engine().useParams());

    hold.release.set_value();
    session.wait();
    EXPECT_EQ(names(), (std::vector<std::string>{"b0", "b1", "b2"}));
    // Nothing of the refused ones ran: one undo step, and the next operation starts.
    EXPECT_EQ(session.undo().count(), 1);
    ASSERT_TRUE(session.search(inPart(second, WorkMode::Whole)));
    session.wait();
    EXPECT_EQ(names(), (std::vector<std::string>{"bz", "b1", "b2"}));
}

TEST_F(SessionFixture, TheRunningPatternIsNotChangedBySettingUpTheNextOne) {
    addEntries({"acb.txt", "axb.txt", "b.txt"});
    Hold hold;
    const SearchWorker* running = nullptr;
    session.setWorkerSetup([&](Worker& worker) {
        running = dynamic_cast<const SearchWorker*>(&worker);
        worker.setBeforeEntry([&hold, released = hold.released](int reached) {
            if (reached == 1) {
                hold.reached.set_value();
                released.wait();
            }
        });
    });
    SearchArgs args;
    args.findWhat = U"a*b";
    args.useWildcards = true;
    args.replace = ReplaceArgs{U"[{x}]", false, false};
    ASSERT_TRUE(session.search(inPart(args, WorkMode::Name)));
    hold.reached.get_future().wait();

    // What the window does meanwhile: the markers read for an insertion and changed, the next
    // pattern typed in.
    SearchEngine& engine = session.engine();
    EXPECT_EQ(U8(engine.textJoker()), "*");
    engine.setTextJoker(U"%");
    engine.setVariableStart(U"<");
    engine.setFindWhat(U"zz");
    engine.setReplaceWith(U"Q");
    engine.setUseWildcards(false);
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running->setup(), nullptr);
    EXPECT_EQ(U8(running->setup()->findWhat), "a*b");
    EXPECT_EQ(U8(running->setup()->settings.textJoker), "*");

    hold.release.set_value();
    session.wait();
    EXPECT_EQ(names(), (std::vector<std::string>{"[{x}].txt", "[{x}].txt", "b.txt"}));
    EXPECT_EQ(U8(engine.findWhat()), "zz");
    EXPECT_EQ(U8(engine.textJoker()), "%");
}

TEST_F(SessionFixture, ObserversHearWhatTheCommandsAndRunsChanged) {
    CountingObserver observer;
    CountingObserver removed;
    session.addObserver(&observer);
    session.addObserver(&removed);
    session.addObserver(&observer); // once is enough
    session.removeObserver(&removed);
    addEntries({"a", "b", "c"});

    SearchArgs args;
    args.findWhat = U"a";
    args.replace = ReplaceArgs{U"x", false, false};
    ASSERT_TRUE(session.search(inPart(args, WorkMode::Whole)));
    session.wait();
    EXPECT_GE(observer.undo.load(), 1);
    EXPECT_EQ(session.undo().count(), 1);

    struct {
        const char* label;
        std::function<void()> command;
        int entries;
        int names;
    } const cases[] = {
        {"revert", [&] { session.revertNames(); }, 0, 1},
        {"reports", [&] { session.clearReports(); }, 0, 0},
        {"delete entries", [&] { session.deleteEntries(); }, 1, 0},
        {"undo", [&] { session.undoLast(); }, 1, 1},
        {"clear", [&] { session.clearList(); }, 1, 0},
    };
    session.selectAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const int theEntries = observer.entries, theNames = observer.names, undo = observer.undo;
        c.command();
        EXPECT_EQ(observer.entries - theEntries, c.entries);
        EXPECT_EQ(observer.names - theNames, c.names);
        EXPECT_GE(observer.undo - undo, 1);
    }
    EXPECT_EQ(session.list().count(), 0);
    EXPECT_EQ(removed.entries + removed.names + removed.undo, 0);
    session.removeObserver(&observer);
}

TEST_F(SessionFixture, SortingIsRefusedWhileARunGoesOn) {
    addEntries({"b", "a", "c"});
    Hold hold;
    hold.install(session);
    SearchArgs search;
    search.findWhat = U"a";
    ASSERT_TRUE(session.search(inPart(search, WorkMode::Whole)));
    hold.reached.get_future().wait();
    session.sortBy(ListColumn::Name);
    hold.release.set_value();
    session.wait();
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
    session.sortBy(ListColumn::Name);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
