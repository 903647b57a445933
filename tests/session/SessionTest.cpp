#include "session/Session.h"

#include "engine/SearchSetup.h"
#include "operations/EntryFiles.h"
#include "operations/RecordingHost.h"
#include "operations/ThrSearch.h"
#include "session/SessionObserver.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string U8(TTextView text) {
    return ToUtf8(text);
}

struct TCountingObserver : ISessionObserver {
    void EntriesChanged() override { ++Entries; }
    void NamesChanged() override { ++Names; }
    void UndoChanged() override { ++Undo; }
    std::atomic<int> Entries{0};
    std::atomic<int> Names{0};
    std::atomic<int> Undo{0};
};

// Holds every run before entry 1 until the test lets it go, telling the test when it got there.
struct THold {
    std::promise<void> Reached;
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    bool Armed = true;

    void Install(TSession& session) {
        session.SetWorkerSetup([this](TZbThread& worker) {
            if (!Armed)
                return;
            Armed = false;
            worker.SetBeforeEntry([this, released = Released](int reached) {
                if (reached == 1) {
                    Reached.set_value();
                    released.wait();
                }
            });
        });
    }
};

struct SessionFixture : ::testing::Test {
    TTempFolder temp;
    TRecordingHost host;
    TSession session{host};

    void AddEntries(const std::vector<std::string>& names) {
        for (const auto& name : names)
            AddFileEntry(session.List(), FromUtf8(temp / name), 0, 0);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < session.List().Count(); ++i)
            names.push_back(U8(session.List().Name(i)));
        return names;
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (int i = 0; i < session.List().Count(); ++i)
            reports.push_back(U8(session.List().Report(i)));
        return reports;
    }
};

TEST_F(SessionFixture, EachOperationRunsItsWorkerOverTheListWithItsArguments) {
    TSearchArgs replace;
    replace.FindWhat = U"a";
    replace.Replace = TReplaceArgs{U"o", false, false};
    TSearchArgs wildcards;
    wildcards.FindWhat = U"b*";
    wildcards.UseWildcards = true;
    wildcards.Replace = TReplaceArgs{U"B", false, false};
    TSearchArgs search;
    search.FindWhat = U"a";
    TIdcArguments insert = TIdcArguments::Insert(U"-", TBorder{1, false});
    TIdcArguments remove = TIdcArguments::Delete(TBorder{0, false}, TBorder{1, false});
    const TSmallWords none;
    TIdcArguments upper = TIdcArguments::Case(1, &none);
    struct {
        const char* Label;
        std::function<bool(TSession&)> Start;
        std::vector<std::string> Names;
        std::vector<std::string> Reports;
    } const cases[] = {
        {"replace whole",
         [&](TSession& s) { return s.Search(replace, TWorkMode::Whole); },
         {"bonono.txt", "cob.oit"},
         {"3 replace(s) made", "2 replace(s) made"}},
        {"replace ext",
         [&](TSession& s) { return s.Search(replace, TWorkMode::Extension); },
         {"banana.txt", "cab.oit"},
         {"0 replace(s) made", "1 replace(s) made"}},
        {"wildcards",
         [&](TSession& s) { return s.Search(wildcards, TWorkMode::Name); },
         {"B.txt", "caB.ait"},
         {"1 replace(s) made", "1 replace(s) made"}},
        {"search",
         [&](TSession& s) { return s.Search(search, TWorkMode::Name); },
         {"banana.txt", "cab.ait"},
         {"3 result(s) found", "1 result(s) found"}},
        {"insert",
         [&](TSession& s) { return s.ChangeNames(insert, TWorkMode::Name); },
         {"b-anana.txt", "c-ab.ait"},
         {"Inserted text at position 2", "Inserted text at position 2"}},
        {"delete",
         [&](TSession& s) { return s.ChangeNames(remove, TWorkMode::Extension); },
         {"banana.xt", "cab.it"},
         {}},
        {"case",
         [&](TSession& s) { return s.ChangeNames(upper, TWorkMode::Whole); },
         {"BANANA.TXT", "CAB.AIT"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        TRecordingHost caseHost;
        TSession fresh(caseHost);
        for (const char* name : {"banana.txt", "cab.ait"})
            AddFileEntry(fresh.List(), FromUtf8(temp / name), 0, 0);
        ASSERT_TRUE(c.Start(fresh));
        fresh.Wait();
        std::vector<std::string> names, reports;
        for (int i = 0; i < fresh.List().Count(); ++i) {
            names.push_back(U8(fresh.List().Name(i)));
            reports.push_back(U8(fresh.List().Report(i)));
        }
        EXPECT_EQ(names, c.Names);
        if (!c.Reports.empty()) {
            EXPECT_EQ(reports, c.Reports);
        }
        EXPECT_EQ(caseHost.Calls().front(), "enter");
    }
}

TEST_F(SessionFixture, EachWayOfAddingListsItsFiles) {
    temp.Write("a.txt");
    temp.Write("b.txt");
    temp.Write("sub/c.txt");
    const TText folder = FromUtf8(temp.Path());
    struct {
        TAddArguments Args;
        std::vector<std::string> Names;
    } const cases[] = {
        {{TAddWhat::Files, {FromUtf8(temp / "b.txt")}, {}}, {"b.txt"}},
        {{TAddWhat::Folder, {}, folder}, {"a.txt", "b.txt"}},
        {{TAddWhat::FolderTree, {}, folder}, {"a.txt", "b.txt", "c.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names.size());
        TRecordingHost caseHost;
        TSession fresh(caseHost);
        ASSERT_TRUE(fresh.Add(c.Args));
        fresh.Wait();
        std::vector<std::string> names;
        for (int i = 0; i < fresh.List().Count(); ++i)
            names.push_back(U8(fresh.List().Name(i)));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.Names);
        // Adding leaves nothing to undo.
        EXPECT_EQ(fresh.Undo().Count(), 0);
    }
}

TEST_F(SessionFixture, ASecondOperationIsRefusedWhileOneRunsAndLeavesTheEngineAlone) {
    AddEntries({"a0", "a1", "a2"});
    THold hold;
    hold.Install(session);
    TSearchArgs first;
    first.FindWhat = U"a";
    first.Replace = TReplaceArgs{U"b", false, false};
    ASSERT_TRUE(session.Search(first, TWorkMode::Whole));
    hold.Reached.get_future().wait();

    TSearchArgs second;
    second.FindWhat = U"0";
    second.MatchCase = true;
    second.Replace = TReplaceArgs{U"z", true, true};
    EXPECT_FALSE(session.Search(second, TWorkMode::Whole));
    EXPECT_FALSE(session.ChangeNames(TIdcArguments::Insert(U"x", TBorder{}), TWorkMode::Whole));
    EXPECT_FALSE(session.Add(TAddArguments{TAddWhat::Folder, {}, FromUtf8(temp.Path())}));
    EXPECT_FALSE(session.Apply());
    EXPECT_FALSE(session.FindDuplicates());
    EXPECT_EQ(U8(session.Engine().FindWhat()), "a");
    EXPECT_EQ(U8(session.Engine().ReplaceWith()), "b");
    EXPECT_FALSE(session.Engine().MatchCase());
    EXPECT_FALSE(session.Engine().UseParams());

    hold.Release.set_value();
    session.Wait();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b0", "b1", "b2"}));
    // Nothing of the refused ones ran: one undo step, and the next operation starts.
    EXPECT_EQ(session.Undo().Count(), 1);
    ASSERT_TRUE(session.Search(second, TWorkMode::Whole));
    session.Wait();
    EXPECT_EQ(Names(), (std::vector<std::string>{"bz", "b1", "b2"}));
}

TEST_F(SessionFixture, TheRunningPatternIsNotChangedBySettingUpTheNextOne) {
    AddEntries({"acb.txt", "axb.txt", "b.txt"});
    THold hold;
    const ThrSearch* running = nullptr;
    session.SetWorkerSetup([&](TZbThread& worker) {
        running = dynamic_cast<const ThrSearch*>(&worker);
        worker.SetBeforeEntry([&hold, released = hold.Released](int reached) {
            if (reached == 1) {
                hold.Reached.set_value();
                released.wait();
            }
        });
    });
    TSearchArgs args;
    args.FindWhat = U"a*b";
    args.UseWildcards = true;
    args.Replace = TReplaceArgs{U"[{x}]", false, false};
    ASSERT_TRUE(session.Search(args, TWorkMode::Name));
    hold.Reached.get_future().wait();

    // What the window does meanwhile: the markers read for an insertion and changed, the next
    // pattern typed in.
    TZbSearchEngine& engine = session.Engine();
    EXPECT_EQ(U8(engine.TextJoker()), "*");
    engine.SetTextJoker(U"%");
    engine.SetVariableStart(U"<");
    engine.SetFindWhat(U"zz");
    engine.SetReplaceWith(U"Q");
    engine.SetUseWildcards(false);
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running->Setup(), nullptr);
    EXPECT_EQ(U8(running->Setup()->FindWhat), "a*b");
    EXPECT_EQ(U8(running->Setup()->Settings.TextJoker), "*");

    hold.Release.set_value();
    session.Wait();
    EXPECT_EQ(Names(), (std::vector<std::string>{"[{x}].txt", "[{x}].txt", "b.txt"}));
    EXPECT_EQ(U8(engine.FindWhat()), "zz");
    EXPECT_EQ(U8(engine.TextJoker()), "%");
}

TEST_F(SessionFixture, ObserversHearWhatTheCommandsAndRunsChanged) {
    TCountingObserver observer;
    TCountingObserver removed;
    session.AddObserver(&observer);
    session.AddObserver(&removed);
    session.AddObserver(&observer); // once is enough
    session.RemoveObserver(&removed);
    AddEntries({"a", "b", "c"});

    TSearchArgs args;
    args.FindWhat = U"a";
    args.Replace = TReplaceArgs{U"x", false, false};
    ASSERT_TRUE(session.Search(args, TWorkMode::Whole));
    session.Wait();
    EXPECT_GE(observer.Undo.load(), 1);
    EXPECT_EQ(session.Undo().Count(), 1);

    struct {
        const char* Label;
        std::function<void()> Command;
        int Entries;
        int Names;
    } const cases[] = {
        {"revert", [&] { session.RevertNames(); }, 0, 1},
        {"reports", [&] { session.ClearReports(); }, 0, 0},
        {"delete entries", [&] { session.DeleteEntries(); }, 1, 0},
        {"undo", [&] { session.UndoLast(); }, 1, 1},
        {"clear", [&] { session.ClearList(); }, 1, 0},
    };
    session.SelectAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const int entries = observer.Entries, names = observer.Names, undo = observer.Undo;
        c.Command();
        EXPECT_EQ(observer.Entries - entries, c.Entries);
        EXPECT_EQ(observer.Names - names, c.Names);
        EXPECT_GE(observer.Undo - undo, 1);
    }
    EXPECT_EQ(session.List().Count(), 0);
    EXPECT_EQ(removed.Entries + removed.Names + removed.Undo, 0);
    session.RemoveObserver(&observer);
}

TEST_F(SessionFixture, SortingIsRefusedWhileARunGoesOn) {
    AddEntries({"b", "a", "c"});
    THold hold;
    hold.Install(session);
    TSearchArgs search;
    search.FindWhat = U"a";
    ASSERT_TRUE(session.Search(search, TWorkMode::Whole));
    hold.Reached.get_future().wait();
    session.SortBy(TListColumn::Name);
    hold.Release.set_value();
    session.Wait();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
    session.SortBy(TListColumn::Name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
