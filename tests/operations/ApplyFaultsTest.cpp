// Applying the renames on a hostile file system: a folder that refuses the rename for real, a
// file that vanishes before its rename, a dangling link that appears in its way, and names at
// the length limits. Each case runs with renameat2 and as on a file system without
// RENAME_NOREPLACE, and compares the whole folder, names and bytes, before and after.

#include "OperationFixture.h"
#include "operations/ApplyWorker.h"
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

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::operations;

using testing_support::ChildOutcome;
using testing_support::Refusal;
using testing_support::RenameWays;
using testing_support::snapshot;
using testing_support::Snapshot;
using testing_support::TestedWay;
using testing_support::TriesBeforeTemporary;

namespace {

const char* const renamed = "Renamed successfully";
const char* const error = "Error while renaming";
const char* const NoChange = "No changes were made";
constexpr int Done = 0, Unchanged = 1, failed = 2;

struct Outcome {
    std::string report;
    int image = -1;
    std::string original;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.report << ", " << o.image << ", " << o.original << "}";
}

std::string clean(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

struct ApplyFaultsFixture : OperationFixture {
    std::unique_ptr<ApplyWorker> makeApply() { return std::make_unique<ApplyWorker>(list, undo); }

    std::vector<Outcome> outcomes() const {
        std::vector<Outcome> theOutcomes;
        for (int i = 0; i < list.count(); ++i)
            theOutcomes.push_back({U8(list.report(i)), static_cast<int>(list.stateImage(i)),
                                   U8(list.originalName(i))});
        return theOutcomes;
    }
    static std::string encode(const std::vector<Outcome>& outcomes) {
        std::vector<std::string> lines;
        for (const auto& o : outcomes)
            lines.push_back(o.report + "\t" + std::to_string(o.image) + "\t" + o.original);
        return testing_support::joinLines(lines);
    }
    static std::vector<Outcome> decode(const std::string& text) {
        std::vector<Outcome> outcomes;
        for (const auto& line : testing_support::splitLines(text)) {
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
    testing_support::ChildOutcome applyInChild(const std::function<void()>& confine) {
        return testing_support::runInChild([&] {
            confine();
            if (!registry.start(makeApply()))
                throw std::runtime_error("the apply did not start");
            registry.wait();
            return encode(outcomes());
        });
    }
};

// A table of cases, each run with every way of renaming, named by its title and the way.
template <typename Case>
struct EachWayFixture : ApplyFaultsFixture,
                        ::testing::WithParamInterface<std::tuple<Case, TestedWay>> {};

template <typename Case, std::size_t N> auto withEachWay(const Case (&cases)[N]) {
    return ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(RenameWays));
}

const auto TitleAndWay = [](const auto& info) {
    return clean(std::get<0>(info.param).title) + "_" + std::get<1>(info.param).name;
};

// A folder that refuses every write for real, also to root.

struct RefusedCase {
    const char* title;
    std::vector<std::pair<std::string, std::string>> entries; // original name, new name
    std::vector<std::pair<std::string, int>> outcomes;
};

const RefusedCase RefusedCases[] = {
    {"plain rename", {{"a.mp3", "b.mp3"}}, {{error, failed}}},
    {"case-only rename", {{"song.mp3", "SONG.mp3"}}, {{error, failed}}},
    {"several, one unchanged",
     {{"a.mp3", "c.mp3"}, {"b.mp3", "b.mp3"}, {"song.mp3", "Song.mp3"}},
     {{error, failed}, {NoChange, Unchanged}, {error, failed}}},
};

class RefusingFolder
    : public ApplyFaultsFixture,
      public ::testing::WithParamInterface<std::tuple<RefusedCase, Refusal, TestedWay>> {};

TEST_P(RefusingFolder, EveryRenameIsReportedAsAnErrorAndNoFileMoves) {
    const auto& [c, refusal, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    // uid 65534 must reach the folder, and must not write into it.
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);
    const std::string folder = temp.makeFolder("R");
    for (const auto& [original, proposed] : c.entries) {
        temp.write("R/" + original, "bytes of " + original);
        addEntry("R/" + original, proposed);
    }
    temp.write("R/bystander", "not listed");
    const Snapshot before = snapshot(temp.path());

    const ChildOutcome child =
        applyInChild([&, &refusal = refusal] { testing_support::refuseWrites(refusal, folder); });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;

    std::vector<Outcome> expected;
    for (std::size_t i = 0; i < c.entries.size(); ++i)
        expected.push_back({c.outcomes[i].first, c.outcomes[i].second, c.entries[i].first});
    EXPECT_EQ(decode(child.text), expected);
    EXPECT_EQ(snapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(apply, RefusingFolder,
                         ::testing::Combine(::testing::ValuesIn(RefusedCases),
                                            ::testing::Values(Refusal::Permissions,
                                                              Refusal::ReadOnlyMount),
                                            ::testing::ValuesIn(RenameWays)),
                         [](const auto& info) {
                             return clean(std::get<0>(info.param).title) + "_" +
                                    testing_support::refusalName(std::get<1>(info.param)) + "_" +
                                    std::get<2>(info.param).name;
                         });

// The system's reason goes with the report, whichever way the rename took.
class RefusingFolderReason : public ApplyFaultsFixture,
                             public ::testing::WithParamInterface<std::tuple<Refusal, TestedWay>> {
};

TEST_P(RefusingFolderReason, IsCarriedWithTheReport) {
    const auto& [refusal, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);
    const std::string folder = temp.makeFolder("R");
    temp.write("R/a.mp3", "bytes");
    addEntry("R/a.mp3", "b.mp3");
    const ChildOutcome child = testing_support::runInChild([&, &refusal = refusal] {
        testing_support::refuseWrites(refusal, folder);
        if (!registry.start(makeApply()))
            throw std::runtime_error("the apply did not start");
        registry.wait();
        return U8(list.report(0)) + "\t" + std::to_string(list.reportError(0));
    });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;
    const int expected = refusal == Refusal::Permissions ? EACCES : EROFS;
    EXPECT_EQ(child.text, std::string(error) + "\t" + std::to_string(expected));
}

INSTANTIATE_TEST_SUITE_P(
    apply, RefusingFolderReason,
    ::testing::Combine(::testing::Values(Refusal::Permissions, Refusal::ReadOnlyMount),
                       ::testing::ValuesIn(RenameWays)),
    [](const auto& info) {
        return std::string(testing_support::refusalName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

// A file that vanishes before its rename: the entry reports it, nothing else is touched and the
// run goes on.

enum class VanishAt { BeforeEntry, FirstMove, SecondMove };

struct VanishCase {
    const char* title;
    bool caseOnly;
    VanishAt at;
};

const VanishCase VanishCases[] = {
    {"plain, before its entry", false, VanishAt::BeforeEntry},
    {"plain, before the rename", false, VanishAt::FirstMove},
};

const VanishCase CaseOnlyVanishCases[] = {
    {"case-only, before its entry", true, VanishAt::BeforeEntry},
    {"case-only, before the move to the temporary name", true, VanishAt::FirstMove},
    {"case-only, from under its temporary name", true, VanishAt::SecondMove},
};

class VanishedFile : public EachWayFixture<VanishCase> {};

TEST_P(VanishedFile, IsReportedAndNothingElseIsTouched) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way, c.caseOnly);
    temp.write("victim", "V");
    temp.write("c", "C");
    temp.write("keep", "K");
    addEntry("victim", c.caseOnly ? "VICTIM" : "renamed victim");
    addEntry("c", "d");
    auto apply = makeApply();
    int victimMoves = 0;
    if (c.at == VanishAt::BeforeEntry) {
        apply->setBeforeEntry([&](int reached) {
            if (reached == 0)
                std::filesystem::remove(temp / "victim");
        });
    } else {
        // A case-only change first tries the new spelling, as the case-blind calls answer.
        const int at =
            (c.at == VanishAt::FirstMove ? 1 : 2) + (c.caseOnly ? TriesBeforeTemporary : 0);
        apply->setBeforeRename([&victimMoves, at](const std::string& from, const std::string&) {
            if (from.find("victim") != std::string::npos && ++victimMoves == at)
                std::filesystem::remove(from);
        });
    }
    run(std::move(apply));

    const auto theOutcomes = outcomes();
    ASSERT_EQ(theOutcomes.size(), 2u);
    EXPECT_EQ(theOutcomes[0].report, error);
    EXPECT_EQ(theOutcomes[0].image, failed);
    // Gone from under its temporary name, the entry is left at that name, where it last was.
    if (c.at == VanishAt::SecondMove) {
        EXPECT_EQ(theOutcomes[0].original.rfind("victim.Temp By Morwick ", 0), 0u);
    } else {
        EXPECT_EQ(theOutcomes[0].original, "victim");
    }
    EXPECT_EQ(theOutcomes[1], (Outcome{renamed, Done, "d"}));
    EXPECT_EQ(snapshot(temp.path()), (Snapshot{{"d", "file: C"}, {"keep", "file: K"}}));
}

INSTANTIATE_TEST_SUITE_P(apply, VanishedFile, withEachWay(VanishCases), TitleAndWay);
INSTANTIATE_TEST_SUITE_P(caseBlind, VanishedFile, withEachWay(CaseOnlyVanishCases), TitleAndWay);

// A dangling symbolic link that appears in the way between the check and the rename: it is
// there, so it is never replaced, and it still points where it pointed. A link at the new name
// is an existing name like any other.

const char* const exists = "File allready exists";

struct DanglingCase {
    const char* title;
    bool caseOnly;
    bool atTemporary; // before the move to the temporary name
    bool atNew;       // before the move to the new name
    bool atOld;       // before the move to the new name, in the old name's place
    const char* report;
};

const DanglingCase DanglingCases[] = {
    {"plain rename onto it", false, false, true, false, exists},
};

const DanglingCase CaseOnlyDanglingCases[] = {
    {"case-only, at the temporary name", true, true, false, false, error},
    {"case-only, at the new name", true, false, true, false, exists},
    {"case-only, at the new and the old name", true, false, true, true, error},
};

class DanglingLink : public EachWayFixture<DanglingCase> {};

TEST_P(DanglingLink, InTheWayIsNeverReplaced) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way, c.caseOnly);
    temp.write("song", "mine");
    addEntry("song", c.caseOnly ? "SONG" : "other");
    auto apply = makeApply();
    std::string tempName;
    int calls = 0;
    apply->setBeforeRename([&, &c = c](const std::string& from, const std::string& to) {
        // A case-only change first tries the new spelling, as the case-blind calls answer; the
        // moves counted are those of the temporary route after it.
        const int moves = ++calls - (c.caseOnly ? TriesBeforeTemporary : 0);
        if (moves <= 0)
            return;
        const bool toTemporary = c.caseOnly && moves == 1;
        if (toTemporary)
            tempName = to.substr(temp.path().size());
        if ((toTemporary && c.atTemporary) || (!toTemporary && moves <= 2 && c.atNew)) {
            ASSERT_EQ(symlink("nowhere new", to.c_str()), 0);
        }
        if (!toTemporary && moves == 2 && c.atOld) {
            ASSERT_EQ(from, temp / tempName);
            ASSERT_EQ(symlink("nowhere old", (temp / "song").c_str()), 0);
        }
    });
    run(std::move(apply));

    // Where the file ends, and the links beside it.
    const bool underTemporary = c.atOld;
    Snapshot expected{{underTemporary ? tempName : "song", "file: mine"}};
    if (c.atTemporary)
        expected[tempName] = "link -> nowhere new";
    if (c.atNew)
        expected[c.caseOnly ? "SONG" : "other"] = "link -> nowhere new";
    if (c.atOld)
        expected["song"] = "link -> nowhere old";
    EXPECT_EQ(snapshot(temp.path()), expected);
    EXPECT_EQ(outcomes(),
              (std::vector<Outcome>{{c.report, failed, underTemporary ? tempName : "song"}}));
}

INSTANTIATE_TEST_SUITE_P(apply, DanglingLink, withEachWay(DanglingCases), TitleAndWay);
INSTANTIATE_TEST_SUITE_P(caseBlind, DanglingLink, withEachWay(CaseOnlyDanglingCases), TitleAndWay);

// Names at the file system's limit of 255 bytes, which count bytes, not characters.

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

struct LongNameCase {
    const char* title;
    std::string old;
    std::string newName;
    bool moves;
};

const LongNameCase LongNameCases[] = {
    {"to 255 bytes", "a", std::string(255, 'n'), true},
    {"to 256 bytes", "a", std::string(256, 'n'), false},
    {"255 bytes to 255 others", std::string(255, 'o'), std::string(255, 'p'), true},
    {"255 bytes to 256", std::string(255, 'o'), std::string(256, 'p'), false},
    {"to 127 two-byte characters and one", "a", repeat("\xc3\xa9", 127) + "x", true},
    {"to 128 two-byte characters", "a", repeat("\xc3\xa9", 128), false},
};

class LongName : public EachWayFixture<LongNameCase> {};

TEST_P(LongName, RenamesUpTo255BytesAndKeepsTheOldNameBeyond) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    temp.write(c.old, "bytes");
    addEntry(c.old, c.newName);
    run(makeApply());
    EXPECT_EQ(outcomes(), (std::vector<Outcome>{c.moves ? Outcome{renamed, Done, c.newName}
                                                        : Outcome{error, failed, c.old}}));
    EXPECT_EQ(snapshot(temp.path()), (Snapshot{{c.moves ? c.newName : c.old, "file: bytes"}}));
}

INSTANTIATE_TEST_SUITE_P(apply, LongName, withEachWay(LongNameCases), TitleAndWay);

// Names and paths at the limits: a case-only change of a long name, where the file system
// ignores case, goes through a temporary name cut short to fit 255 bytes; a folder deeper than
// PATH_MAX is renamed in all the same. Each is renamed, and no temporary name is left.
struct LimitCase {
    const char* title;
    int folderDepth;          // folders of 200 bytes below the temporary one
    std::string old, newName; // names in the deepest folder
};

const LimitCase LimitCases[] = {
    {"case-only change of 255 bytes", 0, std::string(254, 'a') + "b", std::string(254, 'a') + "B"},
    {"case-only change of 234 bytes", 0, std::string(233, 'a') + "b", std::string(233, 'a') + "B"},
    {"case-only change of 80 CJK characters", 0, repeat("\xe6\x9b\xb2", 80) + "a",
     repeat("\xe6\x9b\xb2", 80) + "A"},
    {"case-only change of 84 CJK characters", 0, "a" + repeat("\xe6\x9b\xb2", 84),
     "A" + repeat("\xe6\x9b\xb2", 84)},
    {"new path beyond PATH_MAX", 19, "a", std::string(255, 'n')},
    {"case-only change whose temporary path is beyond PATH_MAX", 19, std::string(239, 's'),
     std::string(239, 'S')},
    {"in a folder beyond PATH_MAX", 22, "a", "b"},
};

void expectRenamedAtTheLimit(ApplyFaultsFixture& fixture, const LimitCase& c) {
    TempFolder& temp = fixture.temp;
    std::string folder;
    for (int i = 0; i < c.folderDepth; ++i)
        folder += std::string(200, static_cast<char>('A' + i)) + "/";
    ASSERT_EQ(testing_support::makeDeepFile(temp.path(), folder, c.old, "bytes"), "");
    fixture.addEntry(folder + c.old, c.newName);
    fixture.run(fixture.makeApply());

    EXPECT_EQ(fixture.outcomes(), (std::vector<Outcome>{{renamed, Done, c.newName}}));
    Snapshot expected;
    std::string prefix;
    for (int i = 0; i < c.folderDepth; ++i) {
        prefix += std::string(200, static_cast<char>('A' + i));
        expected[prefix] = "folder";
        prefix += "/";
    }
    expected[prefix + c.newName] = "file: bytes";
    EXPECT_EQ(snapshot(temp.path()), expected);
}

class NearTheLimits : public EachWayFixture<LimitCase> {};

TEST_P(NearTheLimits, IsRenamedAndLeavesNoTemporaryName) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way);
    expectRenamedAtTheLimit(*this, c);
}

INSTANTIATE_TEST_SUITE_P(apply, NearTheLimits, withEachWay(LimitCases), TitleAndWay);

class NearTheLimitsCaseBlind : public EachWayFixture<LimitCase> {};

TEST_P(NearTheLimitsCaseBlind, IsRenamedAndLeavesNoTemporaryName) {
    const auto& [c, way] = GetParam();
    testing_support::ScopedWay scopedWay(way, true);
    expectRenamedAtTheLimit(*this, c);
}

INSTANTIATE_TEST_SUITE_P(caseBlind, NearTheLimitsCaseBlind, withEachWay(LimitCases), TitleAndWay);

// A sticky folder open to all, such as /tmp, where only its owner and a file's owner may take a
// name away: uid 65534 may link root's file there but not unlink it. The fallback must not
// leave the file with a second name and call that "File allready exists".
class StickyFolder : public ApplyFaultsFixture, public ::testing::WithParamInterface<TestedWay> {};

TEST_P(StickyFolder, ARenameThatCannotTakeTheOldNameAwayLeavesNoSecondName) {
    testing_support::ScopedWay scopedWay(GetParam());
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);
    const std::string folder = temp.makeFolder("S");
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    for (const char* name : {"a.mp3", "song.mp3"}) {
        temp.write(std::string("S/") + name, std::string("bytes of ") + name);
        ASSERT_EQ(chmod((temp / "S/" + name).c_str(), 0666), 0);
    }
    addEntry("S/a.mp3", "b.mp3");
    addEntry("S/song.mp3", "SONG.mp3");
    const Snapshot before = snapshot(temp.path());

    const ChildOutcome child = applyInChild([&] {
        testing_support::dropToNobody();
        if (!testing_support::canWriteIn(folder))
            throw testing_support::ChildSkip{"uid 65534 cannot write into a folder of mode 1777"};
    });
    if (child.kind == ChildOutcome::Skipped)
        GTEST_SKIP() << child.text;
    ASSERT_EQ(child.kind, ChildOutcome::Done) << child.text;
    EXPECT_EQ(decode(child.text),
              (std::vector<Outcome>{{error, failed, "a.mp3"}, {error, failed, "song.mp3"}}));
    EXPECT_EQ(snapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(apply, StickyFolder, ::testing::ValuesIn(RenameWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
