#include "operations/ThrApply.h"

#include "OperationFixture.h"
#include "support/RenameFaults.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using testing_support::RenameWays;
using testing_support::TRenameWay;

namespace {

constexpr int Done = 0, Unchanged = 1, Failed = 2;
const char* const Renamed = "Renamed successfully";
const char* const Exists = "File allready exists";
const char* const Error = "Error while renaming";
const char* const NoChange = "No changes were made";
const char* const Unallowed = "Unallowed characters";

struct TApplyCase {
    const char* Title;
    std::map<std::string, std::string> Files;                 // name: content, before
    std::vector<std::string> Folders;                         // folders there before
    std::vector<std::pair<std::string, std::string>> Entries; // original name, new name
    std::vector<std::pair<std::string, int>> Outcomes;        // report, state image
    std::vector<std::string> OriginalsAfter;
    std::map<std::string, std::string> FilesAfter; // every file there after, with its content
};

const TApplyCase ApplyCases[] = {
    {"plain rename",
     {{"a.txt", "A"}},
     {},
     {{"a.txt", "b.txt"}},
     {{Renamed, Done}},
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
     {{Renamed, Done}},
     {"Song.MP3"},
     {{"Song.MP3", "S"}}},
    {"case-only change onto another file of that name keeps both",
     {{"song.mp3", "S"}, {"SONG.mp3", "other"}},
     {},
     {{"song.mp3", "SONG.mp3"}},
     {{Exists, Failed}},
     {"song.mp3"},
     {{"song.mp3", "S"}, {"SONG.mp3", "other"}}},
    {"swap a and b renames nothing",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "b"}, {"b", "a"}},
     {{Exists, Failed}, {Exists, Failed}},
     {"a", "b"},
     {{"a", "A"}, {"b", "B"}}},
    {"chain a to b, b to c: only the second",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "b"}, {"b", "c"}},
     {{Exists, Failed}, {Renamed, Done}},
     {"a", "c"},
     {{"a", "A"}, {"c", "B"}}},
    {"two entries with one new name: the first wins",
     {{"a", "A"}, {"b", "B"}},
     {},
     {{"a", "x"}, {"b", "x"}},
     {{Renamed, Done}, {Exists, Failed}},
     {"x", "b"},
     {{"x", "A"}, {"b", "B"}}},
    {"a folder of the new name is no file, and the rename fails",
     {{"a", "A"}},
     {"d"},
     {{"a", "d"}},
     {{Error, Failed}},
     {"a"},
     {{"a", "A"}}},
    {"a vanished file", {}, {}, {{"gone", "new"}}, {{Error, Failed}}, {"gone"}, {}},
    {"an empty name names the folder itself",
     {{"a", "A"}},
     {},
     {{"a", ""}},
     {{Error, Failed}},
     {"a"},
     {{"a", "A"}}},
    {"question mark and asterisk pass the test",
     {{"a", "A"}},
     {},
     {{"a", "w?h*t"}},
     {{Renamed, Done}},
     {"w?h*t"},
     {{"w?h*t", "A"}}},
    {"outcomes are per entry and the run goes on",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {},
     {{"a", "a:1"}, {"b", "c"}, {"c", "C2"}},
     {{Unallowed, Failed}, {Exists, Failed}, {Renamed, Done}},
     {"a", "b", "C2"},
     {{"a", "A"}, {"b", "B"}, {"C2", "C"}}},
};

struct ApplyFixture : OperationFixture {
    void SetUpCase(const TApplyCase& c) {
        for (const auto& [name, content] : c.Files)
            temp.Write(name, content);
        for (const auto& folder : c.Folders)
            temp.MakeFolder(folder);
        for (const auto& [original, proposed] : c.Entries) {
            const int index = AddEntry(original);
            list.SetName(index, T(proposed));
        }
    }
    std::vector<std::string> Originals() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(U8(list.OriginalName(i)));
        return names;
    }
    // Every file of the folder with its content; folders are left out.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& name : temp.Names())
            if (!std::filesystem::is_directory(temp / name))
                files[name] = temp.Read(name);
        return files;
    }
    std::unique_ptr<ThrApply> MakeApply() { return std::make_unique<ThrApply>(list, undo); }
};

std::string TestName(const char* title, const TRenameWay& way) {
    std::string name;
    for (const char* p = title; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name + "_" + way.Name;
}

// Each case runs with renameat2 and as on a file system without RENAME_NOREPLACE.
class ApplyOutcomes : public ApplyFixture,
                      public ::testing::WithParamInterface<std::tuple<TApplyCase, TRenameWay>> {};

TEST_P(ApplyOutcomes, ReportsRenamesAndKeepsEveryFile) {
    const auto& [c, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    SetUpCase(c);
    Run(MakeApply());
    std::vector<std::pair<std::string, int>> outcomes;
    for (int i = 0; i < list.Count(); ++i)
        outcomes.emplace_back(U8(list.Report(i)), static_cast<int>(list.StateImage(i)));
    EXPECT_EQ(outcomes, c.Outcomes);
    EXPECT_EQ(Originals(), c.OriginalsAfter);
    EXPECT_EQ(Files(), c.FilesAfter);
    for (const auto& folder : c.Folders)
        EXPECT_TRUE(std::filesystem::is_directory(temp / folder));
}

INSTANTIATE_TEST_SUITE_P(Apply, ApplyOutcomes,
                         ::testing::Combine(::testing::ValuesIn(ApplyCases),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param).Title,
                                             std::get<1>(info.param));
                         });

TEST_F(ApplyFixture, RefusedCharactersLeaveTheFileUntouched) {
    const std::vector<std::string> refused = {"a/b", "a:b",  "a\tb", "a\"b", "a<b",
                                              "a>b", "a\\b", "a|b",  "a\x01"};
    temp.Write("f", "F");
    for (const auto& name : refused)
        AddEntry("f", name);
    Run(MakeApply());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(U8(list.Report(i)), Unallowed) << refused[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(list.StateImage(i)), Failed);
    }
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"f", "F"}}));
}

TEST_F(ApplyFixture, ApplyingAgainAfterAChainFinishesItAndThenChangesNothing) {
    SetUpCase(ApplyCases[5]); // a to b, b to c
    Run(MakeApply());
    Run(MakeApply());
    EXPECT_EQ(Reports(), (std::vector<std::string>{Renamed, NoChange}));
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"b", "A"}, {"c", "B"}}));
    Run(MakeApply());
    EXPECT_EQ(Reports(), (std::vector<std::string>{NoChange, NoChange}));
}

TEST_F(ApplyFixture, EmptiesTheUndoHistory) {
    temp.Write("a");
    AddEntry("a", "b");
    undo.BeginStep(list, TUndoKind::ListChanges);
    undo.RecordEntry(0);
    ASSERT_EQ(undo.Count(), 1);
    Run(MakeApply());
    EXPECT_EQ(undo.Count(), 0);
}

TEST_F(ApplyFixture, ATargetThatAppearsBeforeTheRenameIsNeverReplaced) {
    temp.Write("a", "mine");
    AddEntry("a", "b");
    auto apply = MakeApply();
    int renames = 0;
    apply->SetBeforeRename([&](const std::string&, const std::string& to) {
        ++renames;
        std::ofstream(to, std::ios::binary) << "theirs";
    });
    Run(std::move(apply));
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(U8(list.Report(0)), Exists);
    EXPECT_EQ(static_cast<int>(list.StateImage(0)), Failed);
    EXPECT_EQ(U8(list.OriginalName(0)), "a");
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"a", "mine"}, {"b", "theirs"}}));
}

// The three moves of a case-only change, each made to fail by a file put in its way.
struct TCaseOnlyFault {
    const char* Title;
    bool BlockTemporary; // a file at the temporary name before the first move
    bool BlockNew;       // a file at the new name before the second move
    bool BlockOld;       // a file at the old name before the second move (the move back fails)
    const char* Report;
    bool UnderTemporaryName;
};

const TCaseOnlyFault CaseOnlyFaults[] = {
    {"first move fails", true, false, false, Error, false},
    {"second move fails, move back works", false, true, false, Exists, false},
    {"second move and move back fail", false, true, true, Error, true},
};

class CaseOnlyFaultTest
    : public ApplyFixture,
      public ::testing::WithParamInterface<std::tuple<TCaseOnlyFault, TRenameWay>> {};

TEST_P(CaseOnlyFaultTest, NoFileIsReplacedAndTheListTellsWhereTheFileIs) {
    const auto& [f, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    temp.Write("song", "mine");
    AddEntry("song", "SONG");
    auto apply = MakeApply();
    std::string tempPath;
    int moves = 0;
    apply->SetBeforeRename([&](const std::string& from, const std::string& to) {
        ++moves;
        if (moves == 1) {
            tempPath = to;
            if (f.BlockTemporary)
                std::ofstream(to, std::ios::binary) << "blocker";
        } else if (moves == 2) {
            EXPECT_EQ(from, tempPath);
            if (f.BlockNew)
                std::ofstream(to, std::ios::binary) << "new blocker";
            if (f.BlockOld)
                std::ofstream(temp / "song", std::ios::binary) << "old blocker";
        }
    });
    Run(std::move(apply));

    const std::string tempName = tempPath.substr(temp.Path().size());
    EXPECT_EQ(tempName.substr(0, std::string("song.Temp By Morwick ").size()),
              "song.Temp By Morwick ");
    ASSERT_EQ(tempName.size(), std::string("song.Temp By Morwick 12345").size());
    for (char c : tempName.substr(tempName.size() - 5))
        EXPECT_TRUE(c >= '0' && c <= '9') << tempName;
    EXPECT_EQ(U8(list.Report(0)), f.Report);
    EXPECT_EQ(static_cast<int>(list.StateImage(0)), Failed);

    std::map<std::string, std::string> expected;
    if (f.BlockTemporary)
        expected = {{"song", "mine"}, {tempName, "blocker"}};
    else if (!f.BlockOld)
        expected = {{"song", "mine"}, {"SONG", "new blocker"}};
    else
        expected = {{"song", "old blocker"}, {"SONG", "new blocker"}, {tempName, "mine"}};
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(U8(list.OriginalName(0)), f.UnderTemporaryName ? tempName : "song");
}

INSTANTIATE_TEST_SUITE_P(Apply, CaseOnlyFaultTest,
                         ::testing::Combine(::testing::ValuesIn(CaseOnlyFaults),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return TestName(std::get<0>(info.param).Title,
                                             std::get<1>(info.param));
                         });

TEST_F(ApplyFixture, AFileLeftUnderItsTemporaryNameIsRenamedByTheNextApply) {
    temp.Write("song", "mine");
    AddEntry("song", "SONG");
    auto apply = MakeApply();
    int moves = 0;
    apply->SetBeforeRename([&](const std::string&, const std::string& to) {
        if (++moves == 2) {
            std::ofstream(to, std::ios::binary) << "new blocker";
            std::ofstream(temp / "song", std::ios::binary) << "old blocker";
        }
    });
    Run(std::move(apply));
    std::filesystem::remove(temp / "SONG");
    Run(MakeApply());
    EXPECT_EQ(U8(list.Report(0)), Renamed);
    EXPECT_EQ(Files(),
              (std::map<std::string, std::string>{{"song", "old blocker"}, {"SONG", "mine"}}));
}

TEST_F(ApplyFixture, AStopAfterKEntriesLeavesTheRestUntouched) {
    for (int k : {0, 2, 4}) {
        TTempFolder folder;
        TFileList localList;
        TZbUndo localUndo;
        TRecordingHost localHost;
        TZbRunningOperation localRegistry(localHost);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "f" + std::to_string(i);
            folder.Write(name, name);
            AddFileEntry(localList, T(folder / name), 0, 0);
            localList.SetName(i, T("g" + std::to_string(i)));
        }
        localUndo.BeginStep(localList, TUndoKind::ListChanges);
        auto apply = std::make_unique<ThrApply>(localList, localUndo);
        auto* raw = apply.get();
        apply->SetBeforeEntry([raw, k](int reached) {
            if (reached == k)
                raw->Terminate();
        });
        ASSERT_TRUE(localRegistry.Start(std::move(apply)));
        localRegistry.Wait();
        std::set<std::string> expected;
        for (int i = 0; i < 4; ++i) {
            const std::string name = (i < k ? "g" : "f") + std::to_string(i);
            expected.insert(name);
            EXPECT_EQ(U8(localList.OriginalName(i)), name);
            EXPECT_EQ(U8(localList.Report(i)), i < k ? Renamed : "") << "k=" << k;
        }
        EXPECT_EQ(folder.Names(), expected);
        // Stopped or not, the history is emptied.
        EXPECT_EQ(localUndo.Count(), 0);
    }
}

TEST_F(ApplyFixture, TheBarStepsOncePerEntry) {
    AddEntries({"a", "b", "c"});
    Run(MakeApply());
    EXPECT_EQ(host.Positions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(host.Maximum(), 3);
}

} // namespace
