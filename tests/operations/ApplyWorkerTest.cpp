#include "operations/ApplyWorker.h"

#include "OperationFixture.h"
#include "support/RenameFaults.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::filelist;
using namespace morwick::operations;

using testing_support::RenameWays;
using testing_support::TestedWay;

namespace {

constexpr int Done = 0, Unchanged = 1, failed = 2;
const char* const renamed = "Renamed successfully";
const char* const exists = "File allready exists";
const char* const error = "Error while renaming";
const char* const NoChange = "No changes were made";
const char* const Unallowed = "Unallowed characters";

struct ApplyCase {
    const char* title;
    std::map<std::string, std::string> files;                 // name: content, before
    std::vector<std::string> folders;                         // folders there before
    std::vector<std::pair<std::string, std::string>> entries; // original name, new name
    std::vector<std::pair<std::string, int>> outcomes;        // report, state image
    std::vector<std::string> originalsAfter;
    std::map<std::string, std::string> filesAfter; // every file there after, with its content
};

const ApplyCase ApplyCases[] = {
    {"plain rename",
     {{"a.txt", "A"}},
     {},
     {{"a.txt", "b.txt"}},
     {{renamed, Done}},
     {"b.txt"},
     {{"b.txt", "A"}}},
    {"unchanged name",
     {{"a.txt", "A"}},
     {},
     {{"a.txt", "a.txt"}},
     {{NoChange, Unchanged}},
     {"a.txt"},
     {{"a.txt", "A"}}},
    {"case-only change goes through a temporary name",
     {{"song.mp3", "S"}},
     {},
     {{"song.mp3", "Song.MP3"}},
     {{renamed, Done}},
     {"Song.MP3"},
     {{"Song.MP3", "S"}}},
    {"case-only change onto another file of that name keeps both",
     {{"song.mp3", "S"}, {"SONG.mp3", "other"}},
     {},
     {{"song.mp3", "SONG.mp3"}},
     {{exists, failed}},
     {"song.mp3"},
     {{"song.mp3", "S"}, {"SONG.mp3", "other"}}},
    {"swap a and b renames nothing",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "b"}, {"b", "a"}},
     {{exists, failed}, {exists, failed}},
     {"a", "b"},
     {{"a", "A"}, {"b", "B"}}},
    {"chain a to b, b to c: only the second",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "b"}, {"b", "c"}},
     {{exists, failed}, {renamed, Done}},
     {"a", "c"},
     {{"a", "A"}, {"c", "B"}}},
    {"two entries with one new name: the first wins",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "x"}, {"b", "x"}},
     {{renamed, Done}, {exists, failed}},
     {"x", "b"},
     {{"x", "A"}, {"b", "B"}}},
    {"a folder of the new name is no file, and the rename fails",
     {{"a", "A"}},
     {"d"},
     {{"a", "d"}},
     {{error, failed}},
     {"a"},
     {{"a", "A"}}},
    {"a vanished file", {}, {}, {{"gone", "new"}}, {{error, failed}}, {"gone"}, {}},
    {"an empty name names the folder itself",
     {{"a", "A"}},
     {},
     {{"a", ""}},
     {{error, failed}},
     {"a"},
     {{"a", "A"}}},
    {"question mark and asterisk pass the test",
     {{"a", "A"}},
     {},
     {{"a", "w?h*t"}},
     {{renamed, Done}},
     {"w?h*t"},
     {{"w?h*t", "A"}}},
    {"outcomes are per entry and the run goes on",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {},
     {{"a", "a:1"}, {"b", "c"}, {"c", "C2"}},
     {{Unallowed, failed}, {exists, failed}, {renamed, Done}},
     {"a", "b", "C2"},
     {{"a", "A"}, {"b", "B"}, {"C2", "C"}}},
};

struct ApplyFixture : OperationFixture {
    void setUpCase(const ApplyCase& c) {
        for (const auto& [name, content] : c.files)
            temp.write(name, content);
        for (const auto& folder : c.folders)
            temp.makeFolder(folder);
        for (const auto& [original, proposed] : c.entries) {
            const int index = addEntry(original);
            list.setName(index, T(proposed));
        }
    }
    std::vector<std::string> originals() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(U8(list.originalName(i)));
        return names;
    }
    // Every file of the folder with its content; folders are left out.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> theFiles;
        for (const auto& name : temp.names())
            if (!std::filesystem::is_directory(temp / name))
                theFiles[name] = temp.read(name);
        return theFiles;
    }
    std::unique_ptr<ApplyWorker> makeApply() { return std::make_unique<ApplyWorker>(list, undo); }
};

std::string testName(const char* title, const TestedWay& way) {
    std::string name;
    for (const char* p = title; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name + "_" + way.name;
}

// Each case runs with renameat2 and as on a file system without RENAME_NOREPLACE.
class ApplyOutcomes : public ApplyFixture,
                      public ::testing::WithParamInterface<std::tuple<ApplyCase, TestedWay>> {};

TEST_P(ApplyOutcomes, ReportsRenamesAndKeepsEveryFile) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    setUpCase(c);
    run(makeApply());
    std::vector<std::pair<std::string, int>> outcomes;
    for (int i = 0; i < list.count(); ++i)
        outcomes.emplace_back(U8(list.report(i)), static_cast<int>(list.stateImage(i)));
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(originals(), c.originalsAfter);
    EXPECT_EQ(files(), c.filesAfter);
    for (const auto& folder : c.folders)
        EXPECT_TRUE(std::filesystem::is_directory(temp / folder));
}

INSTANTIATE_TEST_SUITE_P(apply, ApplyOutcomes,
                         ::testing::Combine(::testing::ValuesIn(ApplyCases),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return testName(std::get<0>(info.param).title,
                                             std::get<1>(info.param));
                         });

TEST_F(ApplyFixture, RefusedCharactersLeaveTheFileUntouched) {
    const std::vector<std::string> refused = {"a/b", "a:b",  "a\tb", "a\"b", "a<b",
                                              "a>b", "a\\b", "a|b",  "a\x01"};
    temp.write("f", "F");
    for (const auto& name : refused)
        addEntry("f", name);
    run(makeApply());
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(U8(list.report(i)), Unallowed) << refused[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(list.stateImage(i)), failed);
    }
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"f", "F"}}));
}

TEST_F(ApplyFixture, ApplyingAgainAfterAChainFinishesItAndThenChangesNothing) {
    setUpCase(ApplyCases[5]); // a to b, b to c
    run(makeApply());
    run(makeApply());
    EXPECT_EQ(reports(), (std::vector<std::string>{renamed, NoChange}));
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"b", "A"}, {"c", "B"}}));
    run(makeApply());
    EXPECT_EQ(reports(), (std::vector<std::string>{NoChange, NoChange}));
}

TEST_F(ApplyFixture, EmptiesTheUndoHistory) {
    temp.write("a");
    addEntry("a", "b");
    undo.beginStep(list, UndoKind::ListChanges);
    undo.recordEntry(0);
    ASSERT_EQ(undo.count(), 1);
    run(makeApply());
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(ApplyFixture, ATargetThatAppearsBeforeTheRenameIsNeverReplaced) {
    temp.write("a", "mine");
    addEntry("a", "b");
    auto apply = makeApply();
    int renames = 0;
    apply->setBeforeRename([&](const std::string&, const std::string& to) {
        ++renames;
        std::ofstream(to, std::ios::binary) << "theirs";
    });
    run(std::move(apply));
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(U8(list.report(0)), exists);
    EXPECT_EQ(static_cast<int>(list.stateImage(0)), failed);
    EXPECT_EQ(U8(list.originalName(0)), "a");
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"a", "mine"}, {"b", "theirs"}}));
}

// The three moves of a case-only change where the file system ignores case (the case-blind
// stand-ins answer so), each made to fail by a file put in its way.
struct CaseOnlyFault {
    const char* title;
    bool blockTemporary; // a file at the temporary name before the first move
    bool blockNew;       // a file at the new name before the second move
    bool blockOld;       // a file at the old name before the second move (the move back fails)
    const char* report;
    bool underTemporaryName;
};

const CaseOnlyFault CaseOnlyFaults[] = {
    {"first move fails", true, false, false, error, false},
    {"second move fails, move back works", false, true, false, exists, false},
    {"second move and move back fail", false, true, true, error, true},
};

class CaseOnlyFaultTest
    : public ApplyFixture,
      public ::testing::WithParamInterface<std::tuple<CaseOnlyFault, TestedWay>> {};

TEST_P(CaseOnlyFaultTest, NoFileIsReplacedAndTheListTellsWhereTheFileIs) {
    const auto& [f, way] = GetParam();
    testing_support::ScopedWay scopedWay(way, true);
    temp.write("song", "mine");
    addEntry("song", "SONG");
    auto apply = makeApply();
    std::string tempPath;
    int calls = 0;
    apply->setBeforeRename([&, &f = f](const std::string& from, const std::string& to) {
        // The new spelling is tried first, as the case-blind calls answer.
        const int moves = ++calls - testing_support::TriesBeforeTemporary;
        if (moves == 1) {
            tempPath = to;
            if (f.blockTemporary)
                std::ofstream(to, std::ios::binary) << "blocker";
        } else if (moves == 2) {
            EXPECT_EQ(from, tempPath);
            if (f.blockNew)
                std::ofstream(to, std::ios::binary) << "new blocker";
            if (f.blockOld)
                std::ofstream(temp / "song", std::ios::binary) << "old blocker";
        }
    });
    run(std::move(apply));

    const std::string tempName = tempPath.substr(temp.path().size());
    EXPECT_EQ(tempName.substr(0, std::string("song.Temp By Morwick ").size()),
              "song.Temp By Morwick ");
    ASSERT_EQ(tempName.size(), std::string("song.Temp By Morwick 12345").size());
    for (char c : tempName.substr(tempName.size() - 5))
        EXPECT_TRUE(c >= '0' && c <= '9') << tempName;
    EXPECT_EQ(U8(list.report(0)), f.report);
    EXPECT_EQ(static_cast<int>(list.stateImage(0)), failed);

    std::map<std::string, std::string> expected;
    if (f.blockTemporary)
        expected = {{"song", "mine"}, {tempName, "blocker"}};
    else if (!f.blockOld)
        expected = {{"song", "mine"}, {"SONG", "new blocker"}};
    else
        expected = {{"song", "old blocker"}, {"SONG", "new blocker"}, {tempName, "mine"}};
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(U8(list.originalName(0)), f.underTemporaryName ? tempName : "song");
}

INSTANTIATE_TEST_SUITE_P(apply, CaseOnlyFaultTest,
                         ::testing::Combine(::testing::ValuesIn(CaseOnlyFaults),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return testName(std::get<0>(info.param).title,
                                             std::get<1>(info.param));
                         });

TEST_F(ApplyFixture, AFileLeftUnderItsTemporaryNameIsRenamedByTheNextApply) {
    temp.write("song", "mine");
    addEntry("song", "SONG");
    auto apply = makeApply();
    int moves = 0;
    apply->setBeforeRename([&](const std::string&, const std::string& to) {
        // The tries of the new spelling, the move to the temporary name, then this one.
        if (++moves == testing_support::TriesBeforeTemporary + 2) {
            std::ofstream(to, std::ios::binary) << "new blocker";
            std::ofstream(temp / "song", std::ios::binary) << "old blocker";
        }
    });
    {
        testing_support::ScopedWay caseBlind(testing_support::RenameWays[0], true);
        run(std::move(apply));
    }
    std::filesystem::remove(temp / "SONG");
    run(makeApply());
    EXPECT_EQ(U8(list.report(0)), renamed);
    EXPECT_EQ(files(),
              (std::map<std::string, std::string>{{"song", "old blocker"}, {"SONG", "mine"}}));
}

TEST_F(ApplyFixture, AStopAfterKEntriesLeavesTheRestUntouched) {
    for (int k : {0, 2, 4}) {
        TempFolder folder;
        FileList localList;
        UndoHistory localUndo;
        RecordingHost localHost;
        RunningOperation localRegistry(localHost);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "f" + std::to_string(i);
            folder.write(name, name);
            addFileEntry(localList, T(folder / name), 0, 0);
            localList.setName(i, T("g" + std::to_string(i)));
        }
        localUndo.beginStep(localList, UndoKind::ListChanges);
        auto apply = std::make_unique<ApplyWorker>(localList, localUndo);
        auto* raw = apply.get();
        apply->setBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->terminate();
        });
        ASSERT_TRUE(localRegistry.start(std::move(apply)));
        localRegistry.wait();
        std::set<std::string> expected;
        for (int i = 0; i < 4; ++i) {
            const std::string name = (i < k ? "g" : "f") + std::to_string(i);
            expected.insert(name);
            EXPECT_EQ(U8(localList.originalName(i)), name);
            EXPECT_EQ(U8(localList.report(i)), i < k ? renamed : "") << "k=" << k;
        }
        EXPECT_EQ(folder.names(), expected);
        // Stopped or not, the history is emptied.
        EXPECT_EQ(localUndo.count(), 0);
    }
}

TEST_F(ApplyFixture, TheBarStepsOncePerEntry) {
    addEntries({"a", "b", "c"});
    run(makeApply());
    EXPECT_EQ(host.positions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(host.maximum(), 3);
}

} // namespace
