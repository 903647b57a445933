#include "OperationFixture.h"
#include "filelist/UndoSteps.h"
#include "operations/ResolvedApplyWorker.h"
#include "support/FolderSnapshot.h"
#include "support/RenameFaults.h"

#include <cctype>
#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace morwick;
using namespace morwick::operations;

using testing_support::RenameWays;
using testing_support::Snapshot;
using testing_support::TestedWay;

namespace {

constexpr int Done = 0, Unchanged = 1, Failed = 2;
const char* const renamed = "Renamed successfully";
const char* const exists = "File allready exists";
const char* const error = "Error while renaming";
const char* const noChange = "No changes were made";
const char* const unallowed = "Unallowed characters";
const std::string Mark = ".Temp By Morwick ";

using Outcome = std::pair<std::string, int>;

struct ResolvedCase {
    const char* title;
    std::vector<std::string> outside;                         // files not in the batch
    std::vector<std::pair<std::string, std::string>> entries; // old name (its file), new name
    std::vector<Outcome> outcomes;
    std::map<std::string, std::string> after; // name: the old name of the file under it
};

const ResolvedCase ResolvedCases[] = {
    {"swap",
     {},
     {{"a", "b"}, {"b", "a"}},
     {{renamed, Done}, {renamed, Done}},
     {{"a", "b"}, {"b", "a"}}},
    {"swap of names beyond ASCII, beside a plain rename",
     {},
     {{"\xc3\xa9t\xc3\xa9", "\xe2\x98\x83"}, {"\xe2\x98\x83", "\xc3\xa9t\xc3\xa9"}, {"p", "q"}},
     {{renamed, Done}, {renamed, Done}, {renamed, Done}},
     {{"\xc3\xa9t\xc3\xa9", "\xe2\x98\x83"}, {"\xe2\x98\x83", "\xc3\xa9t\xc3\xa9"}, {"q", "p"}}},
    {"three-cycle",
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     {{renamed, Done}, {renamed, Done}, {renamed, Done}},
     {{"a", "c"}, {"b", "a"}, {"c", "b"}}},
    {"chain in reverse list order",
     {},
     {{"c", "d"}, {"b", "c"}, {"a", "b"}},
     {{renamed, Done}, {renamed, Done}, {renamed, Done}},
     {{"b", "a"}, {"c", "b"}, {"d", "c"}}},
    {"chain into a file outside the batch",
     {"d"},
     {{"a", "b"}, {"b", "c"}, {"c", "d"}, {"x", "y"}},
     {{exists, Failed}, {exists, Failed}, {exists, Failed}, {renamed, Done}},
     {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"y", "x"}}},
    {"two entries to one name",
     {},
     {{"a", "n"}, {"b", "n"}, {"c", "a"}, {"p", "q"}, {"q", "p"}},
     {{exists, Failed}, {exists, Failed}, {exists, Failed}, {renamed, Done}, {renamed, Done}},
     {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"p", "q"}, {"q", "p"}}},
    {"plain reports beside the resolved ones",
     {},
     {{"a", "b"}, {"b", "a"}, {"u", "u"}, {"v", "v:1"}, {"w", "W"}, {"x", "w"}},
     {{renamed, Done},
      {renamed, Done},
      {noChange, Unchanged},
      {unallowed, Failed},
      {renamed, Done},
      {exists, Failed}},
     {{"a", "b"}, {"b", "a"}, {"u", "u"}, {"v", "v"}, {"W", "w"}, {"x", "x"}}},
};

struct ResolvedFixture : OperationFixture {
    void setUp(const std::vector<std::string>& outside,
               const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& name : outside)
            temp.write(name, name);
        for (const auto& [oldName, newName] : entries) {
            temp.write(oldName, oldName);
            addEntry(oldName, newName);
        }
    }
    std::unique_ptr<ResolvedApplyWorker> makeWorker() {
        return std::make_unique<ResolvedApplyWorker>(list, undo);
    }
    std::vector<Outcome> outcomes() const {
        std::vector<Outcome> theOutcomes;
        for (int i = 0; i < list.count(); ++i)
            theOutcomes.emplace_back(U8(list.report(i)), static_cast<int>(list.stateImage(i)));
        return theOutcomes;
    }
    std::vector<std::string> originals() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(U8(list.originalName(i)));
        return names;
    }
    Snapshot expected(const std::map<std::string, std::string>& after) const {
        Snapshot theSnapshot;
        for (const auto& [name, content] : after)
            theSnapshot[name] = "file: " + content;
        return theSnapshot;
    }
    Snapshot now() const { return testing_support::snapshot(temp.path()); }
};

std::string testName(const char* title, const TestedWay& way) {
    std::string name;
    for (const char* p = title; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name + "_" + way.name;
}

class ResolvedOutcomes : public ResolvedFixture,
                         public ::testing::WithParamInterface<std::tuple<ResolvedCase, TestedWay>> {
};

TEST_P(ResolvedOutcomes, EveryFreeNameIsTakenAndNoFileIsLost) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    setUp(c.outside, c.entries);
    run(makeWorker());
    EXPECT_EQ(outcomes(), c.outcomes);
    EXPECT_EQ(now(), expected(c.after));
    // Each entry tells where its file is now.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(temp.read(U8(list.originalName(i))), c.entries[static_cast<std::size_t>(i)].first)
            << i;
    EXPECT_EQ(host.maximum(), list.count());
    ASSERT_FALSE(host.positions().empty());
    EXPECT_EQ(host.positions().back(), list.count());
}

INSTANTIATE_TEST_SUITE_P(resolved, ResolvedOutcomes,
                         ::testing::Combine(::testing::ValuesIn(ResolvedCases),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return testName(std::get<0>(info.param).title,
                                             std::get<1>(info.param));
                         });

using ResolvedApply = ResolvedFixture;

TEST_F(ResolvedApply, HundredCycleTurnsWhole) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::string> after;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "n" + std::to_string(i) + ".txt";
        const std::string next = "n" + std::to_string((i + 1) % 100) + ".txt";
        entries.emplace_back(name, next);
        after[next] = name;
    }
    setUp({}, entries);
    run(makeWorker());
    EXPECT_EQ(now(), expected(after));
    EXPECT_EQ(outcomes(), std::vector<Outcome>(100, {renamed, Done}));
}

TEST_F(ResolvedApply, FileAppearingInsideACycleIsKeptAndNothingIsLost) {
    // a to b to c to a: a goes to its temporary name, then c to a, where another file appears.
    setUp({}, {{"a", "b"}, {"b", "c"}, {"c", "a"}});
    auto worker = makeWorker();
    worker->setBeforeRename([this](const std::string& from, const std::string& to) {
        if (from == temp / "c" && to == temp / "a")
            temp.write("a", "intruder");
    });
    run(std::move(worker));
    EXPECT_EQ(outcomes(),
              (std::vector<Outcome>{{error, Failed}, {exists, Failed}, {exists, Failed}}));
    EXPECT_EQ(list.reportError(0), EEXIST);
    // a's file stays under its temporary name, and its entry follows it there.
    const std::string underTemporary = U8(list.originalName(0));
    EXPECT_EQ(underTemporary.rfind("a" + Mark, 0), 0u);
    EXPECT_EQ(now(), expected({{"a", "intruder"}, {"b", "b"}, {"c", "c"}, {underTemporary, "a"}}));
    EXPECT_EQ(originals()[1], "b");
    EXPECT_EQ(originals()[2], "c");
}

TEST_F(ResolvedApply, FileAppearingAtTheLastTargetOfASwapIsKept) {
    setUp({}, {{"a", "b"}, {"b", "a"}});
    auto worker = makeWorker();
    worker->setBeforeRename([this](const std::string& from, const std::string& to) {
        if (from.find(Mark) != std::string::npos && to == temp / "b")
            temp.write("b", "intruder");
    });
    run(std::move(worker));
    EXPECT_EQ(outcomes(), (std::vector<Outcome>{{error, Failed}, {renamed, Done}}));
    EXPECT_EQ(list.reportError(0), EEXIST);
    const std::string underTemporary = U8(list.originalName(0));
    EXPECT_EQ(now(), expected({{"a", "b"}, {"b", "intruder"}, {underTemporary, "a"}}));
}

TEST_F(ResolvedApply, RefusedMoveFailsOnlyItsOwnChain) {
    // The chain a to b to c stops where c cannot move; the swap beside it goes on.
    setUp({}, {{"a", "b"}, {"b", "c"}, {"c", "d"}, {"p", "q"}, {"q", "p"}});
    auto worker = makeWorker();
    worker->setBeforeRename([this](const std::string&, const std::string& to) {
        if (to == temp / "d")
            temp.write("d", "intruder");
    });
    run(std::move(worker));
    EXPECT_EQ(outcomes(), (std::vector<Outcome>{{exists, Failed},
                                                {exists, Failed},
                                                {exists, Failed},
                                                {renamed, Done},
                                                {renamed, Done}}));
    EXPECT_EQ(
        now(),
        expected({{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "intruder"}, {"p", "q"}, {"q", "p"}}));
}

TEST_F(ResolvedApply, EntriesOfAFolderThatCannotBeOpenedFailWithItsReason) {
    setUp({}, {{"a", "b"}, {"b", "a"}});
    addEntry("gone/x", "y");
    addEntry("gone/y", "x");
    temp.write("c", "c");
    addEntry("c", "d");
    run(makeWorker());
    EXPECT_EQ(
        outcomes(),
        (std::vector<Outcome>{
            {renamed, Done}, {renamed, Done}, {error, Failed}, {error, Failed}, {renamed, Done}}));
    EXPECT_EQ(list.reportError(2), ENOENT);
    EXPECT_EQ(list.reportError(3), ENOENT);
    EXPECT_EQ(now(), expected({{"a", "b"}, {"b", "a"}, {"d", "c"}}));
}

TEST_F(ResolvedApply, StopFinishesTheCycleInHandAndLeavesTheRest) {
    setUp({}, {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"p", "q"}, {"q", "p"}});
    auto worker = makeWorker();
    ResolvedApplyWorker* raw = worker.get();
    int moves = 0;
    // Asked to stop right at the cycle's first move.
    worker->setBeforeRename([&](const std::string&, const std::string&) {
        if (++moves == 1)
            raw->terminate();
    });
    run(std::move(worker));
    EXPECT_EQ(moves, 4);
    EXPECT_EQ(now(), expected({{"a", "c"}, {"b", "a"}, {"c", "b"}, {"p", "p"}, {"q", "q"}}));
    EXPECT_EQ(outcomes(),
              (std::vector<Outcome>{
                  {renamed, Done}, {renamed, Done}, {renamed, Done}, {"", -1}, {"", -1}}));
}

struct RecordedEvents : MoveEvents {
    std::vector<std::string> lines;
    void aboutToMove(int index, const std::string&, const std::string& from,
                     const std::string& to) override {
        lines.push_back("about " + std::to_string(index) + " " + shorten(from) + ">" + shorten(to));
    }
    void moved(int index, const std::string&, const std::string& from,
               const std::string& to) override {
        lines.push_back("moved " + std::to_string(index) + " " + shorten(from) + ">" + shorten(to));
    }
    void moveFailed(int index, const std::string&, const std::string& from, const std::string& to,
                    int error) override {
        lines.push_back("failed " + std::to_string(index) + " " + shorten(from) + ">" +
                        shorten(to) + " " + std::to_string(error));
    }
    static std::string shorten(const std::string& name) {
        return name.find(Mark) == std::string::npos ? name : "temp";
    }
};

TEST_F(ResolvedApply, EveryMoveIsToldBeforeAndAfter) {
    setUp({}, {{"a", "b"}, {"b", "a"}, {"x", "y"}});
    temp.write("y", "taken later");
    list.setName(2, T("z"));
    auto worker = makeWorker();
    RecordedEvents events;
    worker->setMoveEvents(&events);
    worker->setBeforeRename([this](const std::string&, const std::string& to) {
        if (to == temp / "z")
            temp.write("z", "intruder");
    });
    run(std::move(worker));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"about 0 a>temp", "moved 0 a>temp", "about 1 b>a",
                                        "moved 1 b>a", "about 0 temp>b", "moved 0 temp>b",
                                        "about 2 x>z", "failed 2 x>z " + std::to_string(EEXIST)}));
}

TEST_F(ResolvedApply, EmptiesTheUndoHistory) {
    setUp({}, {{"a", "b"}, {"b", "a"}});
    undo.beginStep(list, filelist::UndoKind::ListChanges);
    undo.recordEntry(0);
    ASSERT_EQ(undo.count(), 1);
    run(makeWorker());
    EXPECT_EQ(undo.count(), 0);
}

} // namespace

// Enough entries for them to be read and judged on several threads: each keeps the report of its
// own kind, in list order, and every file is where its entry says.
TEST_F(ResolvedApply, ManyEntriesKeepTheirReportsInListOrder) {
    const int count = 8400;
    std::vector<Outcome> wanted;
    for (int i = 0; i < count; ++i) {
        const std::string folder = (i % 700 == 699 ? "gone" : "d") + std::to_string(i % 3) + "/";
        const std::string name = "f" + std::to_string(i);
        if (folder[0] != 'g')
            temp.write(folder + name, name);
        static const std::string newNames[] = {"g", "f", "f:", "F"};
        const std::string newName = newNames[i % 4] + std::to_string(i);
        addEntry(folder + name, newName);
        if (i % 4 == 1)
            wanted.emplace_back(noChange, Unchanged);
        else if (i % 4 == 2)
            wanted.emplace_back(unallowed, Failed);
        else if (folder[0] == 'g')
            wanted.emplace_back(error, Failed);
        else
            wanted.emplace_back(renamed, Done);
    }
    run(makeWorker());
    ASSERT_EQ(outcomes(), wanted);
    for (int i = 0; i < count; ++i) {
        if (wanted[static_cast<std::size_t>(i)].second != Done)
            continue;
        const std::string path = "d" + std::to_string(i % 3) + "/" + U8(list.originalName(i));
        ASSERT_EQ(temp.read(path), "f" + std::to_string(i)) << path;
    }
    EXPECT_EQ(host.positions().back(), list.count());
}
