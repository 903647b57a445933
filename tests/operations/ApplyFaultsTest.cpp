// Applying the renames on a hostile file system: a folder that refuses the rename for real, a
// file that vanishes before its rename, a dangling link that appears in its way, and names at
// the length limits. Each case runs with renameat2 and as on a file system without
// RENAME_NOREPLACE, and compares the whole folder, names and bytes, before and after.

#include "OperationFixture.h"
#include "operations/ThrApply.h"
#include "support/ConfinedChild.h"
#include "support/FolderSnapshot.h"
#include "support/RenameFaults.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using testing_support::RenameWays;
using testing_support::Snapshot;
using testing_support::TChildOutcome;
using testing_support::TRefusal;
using testing_support::TRenameWay;
using testing_support::TSnapshot;

namespace {

const char* const Renamed = "Renamed successfully";
const char* const Error = "Error while renaming";
const char* const NoChange = "No changes were made";
constexpr int Done = 0, Unchanged = 1, Failed = 2;

struct TOutcome {
    std::string Report;
    int Image = -1;
    std::string Original;
    bool operator==(const TOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TOutcome& o) {
    return out << "{" << o.Report << ", " << o.Image << ", " << o.Original << "}";
}

std::string Clean(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

struct ApplyFaultsFixture : OperationFixture {
    std::unique_ptr<ThrApply> MakeApply() { return std::make_unique<ThrApply>(list, undo); }

    std::vector<TOutcome> Outcomes() const {
        std::vector<TOutcome> outcomes;
        for (int i = 0; i < list.Count(); ++i)
            outcomes.push_back({U8(list.Report(i)), static_cast<int>(list.StateImage(i)),
                                U8(list.OriginalName(i))});
        return outcomes;
    }
    static std::string Encode(const std::vector<TOutcome>& outcomes) {
        std::vector<std::string> lines;
        for (const auto& o : outcomes)
            lines.push_back(o.Report + "\t" + std::to_string(o.Image) + "\t" + o.Original);
        return testing_support::JoinLines(lines);
    }
    static std::vector<TOutcome> Decode(const std::string& text) {
        std::vector<TOutcome> outcomes;
        for (const auto& line : testing_support::SplitLines(text)) {
            const auto tab1 = line.find('\t');
            const auto tab2 = line.find('\t', tab1 + 1);
            outcomes.push_back({line.substr(0, tab1),
                                std::stoi(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                                line.substr(tab2 + 1)});
        }
        return outcomes;
    }
    // The whole apply in a child that first calls confine (it gives up rights or refuses
    // writes there), its outcomes as the child saw them.
    testing_support::TChildOutcome ApplyInChild(const std::function<void()>& confine) {
        return testing_support::RunInChild([&] {
            confine();
            if (!registry.Start(MakeApply()))
                throw std::runtime_error("the apply did not start");
            registry.Wait();
            return Encode(Outcomes());
        });
    }
};

// A table of cases, each run with every way of renaming, named by its title and the way.
template <typename TCase>
struct TEachWayFixture : ApplyFaultsFixture,
                         ::testing::WithParamInterface<std::tuple<TCase, TRenameWay>> {};

template <typename TCase, std::size_t N> auto WithEachWay(const TCase (&cases)[N]) {
    return ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(RenameWays));
}

const auto TitleAndWay = [](const auto& info) {
    return Clean(std::get<0>(info.param).Title) + "_" + std::get<1>(info.param).Name;
};

// A folder that refuses every write for real, also to root.

struct TRefusedCase {
    const char* Title;
    std::vector<std::pair<std::string, std::string>> Entries; // original name, new name
    std::vector<std::pair<std::string, int>> Outcomes;
};

const TRefusedCase RefusedCases[] = {
    {"plain rename", {{"a.mp3", "b.mp3"}}, {{Error, Failed}}},
    {"case-only rename", {{"song.mp3", "SONG.mp3"}}, {{Error, Failed}}},
    {"several, one unchanged",
     {{"a.mp3", "c.mp3"}, {"b.mp3", "b.mp3"}, {"song.mp3", "Song.mp3"}},
     {{Error, Failed}, {NoChange, Unchanged}, {Error, Failed}}},
};

class RefusingFolder
    : public ApplyFaultsFixture,
      public ::testing::WithParamInterface<std::tuple<TRefusedCase, TRefusal, TRenameWay>> {};

TEST_P(RefusingFolder, EveryRenameIsReportedAsAnErrorAndNoFileMoves) {
    const auto& [c, refusal, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    // uid 65534 must reach the folder, and must not write into it.
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    const std::string folder = temp.MakeFolder("R");
    for (const auto& [original, proposed] : c.Entries) {
        temp.Write("R/" + original, "bytes of " + original);
        AddEntry("R/" + original, proposed);
    }
    temp.Write("R/bystander", "not listed");
    const TSnapshot before = Snapshot(temp.Path());

    const TChildOutcome child =
        ApplyInChild([&] { testing_support::RefuseWrites(refusal, folder); });
    if (child.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << child.Text;
    ASSERT_EQ(child.Kind, TChildOutcome::Done) << child.Text;

    std::vector<TOutcome> expected;
    for (std::size_t i = 0; i < c.Entries.size(); ++i)
        expected.push_back({c.Outcomes[i].first, c.Outcomes[i].second, c.Entries[i].first});
    EXPECT_EQ(Decode(child.Text), expected);
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Apply, RefusingFolder,
                         ::testing::Combine(::testing::ValuesIn(RefusedCases),
                                            ::testing::Values(TRefusal::Permissions,
                                                              TRefusal::ReadOnlyMount),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return Clean(std::get<0>(info.param).Title) + "_" +
                                    testing_support::RefusalName(std::get<1>(info.param)) + "_" +
                                    std::get<2>(info.param).Name;
                         });

// A file that vanishes before its rename: the entry reports it, nothing else is touched and the
// run goes on.

enum class TVanishAt { BeforeEntry, FirstMove, SecondMove };

struct TVanishCase {
    const char* Title;
    bool CaseOnly;
    TVanishAt At;
};

const TVanishCase VanishCases[] = {
    {"plain, before its entry", false, TVanishAt::BeforeEntry},
    {"plain, before the rename", false, TVanishAt::FirstMove},
    {"case-only, before its entry", true, TVanishAt::BeforeEntry},
    {"case-only, before the move to the temporary name", true, TVanishAt::FirstMove},
    {"case-only, from under its temporary name", true, TVanishAt::SecondMove},
};

class VanishedFile : public TEachWayFixture<TVanishCase> {};

TEST_P(VanishedFile, IsReportedAndNothingElseIsTouched) {
    const auto& [c, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    temp.Write("victim", "V");
    temp.Write("c", "C");
    temp.Write("keep", "K");
    AddEntry("victim", c.CaseOnly ? "VICTIM" : "renamed victim");
    AddEntry("c", "d");
    auto apply = MakeApply();
    int victimMoves = 0;
    if (c.At == TVanishAt::BeforeEntry) {
        apply->SetBeforeEntry([&](int reached) {
            if (reached == 0)
                std::filesystem::remove(temp / "victim");
        });
    } else {
        const int at = c.At == TVanishAt::FirstMove ? 1 : 2;
        apply->SetBeforeRename([&victimMoves, at](const std::string& from, const std::string&) {
            if (from.find("victim") != std::string::npos && ++victimMoves == at)
                std::filesystem::remove(from);
        });
    }
    Run(std::move(apply));

    const auto outcomes = Outcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].Report, Error);
    EXPECT_EQ(outcomes[0].Image, Failed);
    // Gone from under its temporary name, the entry is left at that name, where it last was.
    if (c.At == TVanishAt::SecondMove) {
        EXPECT_EQ(outcomes[0].Original.rfind("victim.Temp By Morwick ", 0), 0u);
    } else {
        EXPECT_EQ(outcomes[0].Original, "victim");
    }
    EXPECT_EQ(outcomes[1], (TOutcome{Renamed, Done, "d"}));
    EXPECT_EQ(Snapshot(temp.Path()), (TSnapshot{{"d", "file: C"}, {"keep", "file: K"}}));
}

INSTANTIATE_TEST_SUITE_P(Apply, VanishedFile, WithEachWay(VanishCases), TitleAndWay);

// A dangling symbolic link that appears in the way between the check and the rename: it is
// there, so it is never replaced, and it still points where it pointed.

struct TDanglingCase {
    const char* Title;
    bool CaseOnly;
    bool AtTemporary; // before the move to the temporary name
    bool AtNew;       // before the move to the new name
    bool AtOld;       // before the move to the new name, in the old name's place
};

const TDanglingCase DanglingCases[] = {
    {"plain rename onto it", false, false, true, false},
    {"case-only, at the temporary name", true, true, false, false},
    {"case-only, at the new name", true, false, true, false},
    {"case-only, at the new and the old name", true, false, true, true},
};

class DanglingLink : public TEachWayFixture<TDanglingCase> {};

TEST_P(DanglingLink, InTheWayIsNeverReplaced) {
    const auto& [c, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    temp.Write("song", "mine");
    AddEntry("song", c.CaseOnly ? "SONG" : "other");
    auto apply = MakeApply();
    std::string tempName;
    int moves = 0;
    apply->SetBeforeRename([&](const std::string& from, const std::string& to) {
        ++moves;
        const bool toTemporary = c.CaseOnly && moves == 1;
        if (toTemporary)
            tempName = to.substr(temp.Path().size());
        if ((toTemporary && c.AtTemporary) || (!toTemporary && moves <= 2 && c.AtNew)) {
            ASSERT_EQ(symlink("nowhere new", to.c_str()), 0);
        }
        if (!toTemporary && moves == 2 && c.AtOld) {
            ASSERT_EQ(from, temp / tempName);
            ASSERT_EQ(symlink("nowhere old", (temp / "song").c_str()), 0);
        }
    });
    Run(std::move(apply));

    // Where the file ends, and the links beside it.
    const bool underTemporary = c.AtOld;
    TSnapshot expected{{underTemporary ? tempName : "song", "file: mine"}};
    if (c.AtTemporary)
        expected[tempName] = "link -> nowhere new";
    if (c.AtNew)
        expected[c.CaseOnly ? "SONG" : "other"] = "link -> nowhere new";
    if (c.AtOld)
        expected["song"] = "link -> nowhere old";
    EXPECT_EQ(Snapshot(temp.Path()), expected);
    EXPECT_EQ(Outcomes(),
              (std::vector<TOutcome>{{Error, Failed, underTemporary ? tempName : "song"}}));
}

INSTANTIATE_TEST_SUITE_P(Apply, DanglingLink, WithEachWay(DanglingCases), TitleAndWay);

// Names at the file system's limit of 255 bytes, which count bytes, not characters.

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct TLongNameCase {
    const char* Title;
    std::string Old;
    std::string New;
    bool Moves;
};

const TLongNameCase LongNameCases[] = {
    {"to 255 bytes", "a", std::string(255, 'n'), true},
    {"to 256 bytes", "a", std::string(256, 'n'), false},
    {"255 bytes to 255 others", std::string(255, 'o'), std::string(255, 'p'), true},
    {"255 bytes to 256", std::string(255, 'o'), std::string(256, 'p'), false},
    {"to 127 two-byte characters and one", "a", Repeat("\xc3\xa9", 127) + "x", true},
    {"to 128 two-byte characters", "a", Repeat("\xc3\xa9", 128), false},
};

class LongName : public TEachWayFixture<TLongNameCase> {};

TEST_P(LongName, RenamesUpTo255BytesAndKeepsTheOldNameBeyond) {
    const auto& [c, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    temp.Write(c.Old, "bytes");
    AddEntry(c.Old, c.New);
    Run(MakeApply());
    EXPECT_EQ(Outcomes(), (std::vector<TOutcome>{c.Moves ? TOutcome{Renamed, Done, c.New}
                                                         : TOutcome{Error, Failed, c.Old}}));
    EXPECT_EQ(Snapshot(temp.Path()), (TSnapshot{{c.Moves ? c.New : c.Old, "file: bytes"}}));
}

INSTANTIATE_TEST_SUITE_P(Apply, LongName, WithEachWay(LongNameCases), TitleAndWay);

// A case-only change needs a temporary name 22 bytes longer than the old one, and a path near
// PATH_MAX may have no room for the new name: whatever the outcome, the report tells where the
// file is, and no temporary name is left.
struct TLimitCase {
    const char* Title;
    int FolderDepth;      // folders of 200 bytes below the temporary one
    std::string Old, New; // names in the deepest folder
};

class NearTheLimits : public TEachWayFixture<TLimitCase> {};

const TLimitCase LimitCases[] = {
    {"case-only change of 255 bytes", 0, std::string(254, 'a') + "b", std::string(254, 'a') + "B"},
    {"case-only change of 234 bytes", 0, std::string(233, 'a') + "b", std::string(233, 'a') + "B"},
    {"new path beyond PATH_MAX", 19, "a", std::string(255, 'n')},
    {"case-only change whose temporary path is beyond PATH_MAX", 19, std::string(239, 's'),
     std::string(239, 'S')},
};

TEST_P(NearTheLimits, TheReportTellsWhereTheFileIs) {
    const auto& [c, way] = GetParam();
    platform::TScopedRenameCall renameCall(way.Call);
    std::string folder;
    for (int i = 0; i < c.FolderDepth; ++i)
        folder += std::string(200, static_cast<char>('A' + i)) + "/";
    ASSERT_LT((temp / folder + c.Old).size(), static_cast<std::size_t>(PATH_MAX));
    temp.Write(folder + c.Old, "bytes");
    AddEntry(folder + c.Old, c.New);
    Run(MakeApply());

    const auto outcomes = Outcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    const bool renamed = outcomes[0].Report == Renamed;
    if (!renamed) {
        EXPECT_EQ(outcomes[0].Report, Error);
    }
    EXPECT_EQ(outcomes[0].Original, renamed ? c.New : c.Old);
    TSnapshot expected;
    std::string prefix;
    for (int i = 0; i < c.FolderDepth; ++i) {
        prefix += std::string(200, static_cast<char>('A' + i));
        expected[prefix] = "folder";
        prefix += "/";
    }
    expected[prefix + outcomes[0].Original] = "file: bytes";
    EXPECT_EQ(Snapshot(temp.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Apply, NearTheLimits, WithEachWay(LimitCases), TitleAndWay);

// A sticky folder open to all, such as /tmp, where only its owner and a file's owner may take a
// name away: uid 65534 may link root's file there but not unlink it. The fallback must not
// leave the file with a second name and call that "File allready exists".
class StickyFolder : public ApplyFaultsFixture, public ::testing::WithParamInterface<TRenameWay> {};

TEST_P(StickyFolder, ARenameThatCannotTakeTheOldNameAwayLeavesNoSecondName) {
    platform::TScopedRenameCall renameCall(GetParam().Call);
    ASSERT_EQ(chmod(temp.Path().c_str(), 0755), 0);
    const std::string folder = temp.MakeFolder("S");
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    for (const char* name : {"a.mp3", "song.mp3"}) {
        temp.Write(std::string("S/") + name, std::string("bytes of ") + name);
        ASSERT_EQ(chmod((temp / "S/" + name).c_str(), 0666), 0);
    }
    AddEntry("S/a.mp3", "b.mp3");
    AddEntry("S/song.mp3", "SONG.mp3");
    const TSnapshot before = Snapshot(temp.Path());

    const TChildOutcome child = ApplyInChild([&] {
        testing_support::DropToNobody();
        if (!testing_support::CanWriteIn(folder))
            throw testing_support::TChildSkip{"uid 65534 cannot write into a folder of mode 1777"};
    });
    if (child.Kind == TChildOutcome::Skipped)
        GTEST_SKIP() << child.Text;
    ASSERT_EQ(child.Kind, TChildOutcome::Done) << child.Text;
    EXPECT_EQ(Decode(child.Text),
              (std::vector<TOutcome>{{Error, Failed, "a.mp3"}, {Error, Failed, "song.mp3"}}));
    EXPECT_EQ(Snapshot(temp.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Apply, StickyFolder, ::testing::ValuesIn(RenameWays),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
