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

    const TChildOutcome child = testing_support::RunInChild([&] {
        testing_support::RefuseWrites(refusal, folder);
        if (!registry.Start(MakeApply()))
            throw std::runtime_error("the apply did not start");
        registry.Wait();
        return Encode(Outcomes());
    });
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

    const TChildOutcome child = testing_support::RunInChild([&] {
        testing_support::DropToNobody();
        if (!testing_support::CanWriteIn(folder))
            throw testing_support::TChildSkip{"uid 65534 cannot write into a folder of mode 1777"};
        if (!registry.Start(MakeApply()))
            throw std::runtime_error("the apply did not start");
        registry.Wait();
        return Encode(Outcomes());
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
