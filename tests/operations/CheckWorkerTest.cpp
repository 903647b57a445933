#include "operations/CheckWorker.h"

#include "OperationFixture.h"
#include "filelist/ReportDetail.h"
#include "operations/ApplyWorker.h"
#include "platform/FolderHandle.h"
#include "platform/ListedNames.h"
#include "support/FolderSnapshot.h"

#include <cctype>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

constexpr int Done = 0, Unchanged = 1, Failed = 2;
const char* const WillRename = "Will be renamed";
const char* const Exists = "File allready exists";
const char* const RenameError = "Error while renaming";
const char* const NoChange = "No changes were made";
const char* const Unallowed = "Unallowed characters";
const char* const SameName = "Same new name as another entry";
const char* const TooLong = "Name too long";
const char* const NeedsResolved = "Needs the resolved apply";

struct Expected {
    const char* report;
    int stateImage;
    std::string detail; // the report cell's tool tip
};

struct CheckCase {
    const char* title;
    std::vector<std::string> files;                           // relative paths, made before
    std::vector<std::pair<std::string, std::string>> links;   // name, where it points
    std::vector<std::string> folders;                         // made before
    std::vector<std::pair<std::string, std::string>> entries; // relative path, new name
    std::vector<Expected> outcomes;
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string Name255 = repeated("n", 255);
const std::string Name256 = repeated("n", 256);
const std::string Multibyte255 = repeated("\xC3\xA9", 127) + "a"; // 127 times "é"
const std::string Multibyte256 = repeated("\xC3\xA9", 128);

const std::string Row(int row) {
    return "Row " + std::to_string(row) + " has the same new name";
}

const CheckCase CheckCases[] = {
    {"unallowed characters", {"a"}, {}, {}, {{"a", "a:b"}}, {{Unallowed, Failed, ""}}},
    {"unchanged name", {"a"}, {}, {}, {{"a", "a"}}, {{NoChange, Unchanged, ""}}},
    {"plain rename", {"a"}, {}, {}, {{"a", "b"}}, {{WillRename, Done, ""}}},
    {"case-only change",
     {"song.mp3"},
     {},
     {},
     {{"song.mp3", "Song.MP3"}},
     {{WillRename, Done, ""}}},
    {"case-only change onto another file of that spelling",
     {"song.mp3", "SONG.mp3"},
     {},
     {},
     {{"song.mp3", "SONG.mp3"}},
     {{Exists, Failed, ""}}},
    {"taken by a file outside the list", {"a", "b"}, {}, {}, {{"a", "b"}}, {{Exists, Failed, ""}}},
    {"taken by a dangling link",
     {"a"},
     {{"l", "nowhere"}},
     {},
     {{"a", "l"}},
     {{Exists, Failed, ""}}},
    {"taken by a folder", {"a"}, {}, {"d"}, {{"a", "d"}}, {{RenameError, Failed, "File exists"}}},
    {"taken by an entry that keeps its name",
     {"a", "b"},
     {},
     {},
     {{"a", "b"}, {"b", "b"}},
     {{Exists, Failed, ""}, {NoChange, Unchanged, ""}}},
    {"two entries to one name",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "x"}, {"c", "y"}, {"b", "x"}},
     {{SameName, Failed, Row(3)}, {WillRename, Done, ""}, {SameName, Failed, Row(1)}}},
    {"three entries to one name name the first, the first names the second",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "x"}, {"b", "x"}, {"c", "x"}},
     {{SameName, Failed, Row(2)}, {SameName, Failed, Row(1)}, {SameName, Failed, Row(1)}}},
    {"one name outside the list taken by two is taken",
     {"a", "b", "x"},
     {},
     {},
     {{"a", "x"}, {"b", "x"}},
     {{Exists, Failed, ""}, {Exists, Failed, ""}}},
    {"255 bytes", {"a"}, {}, {}, {{"a", Name255}}, {{WillRename, Done, ""}}},
    {"256 bytes", {"a"}, {}, {}, {{"a", Name256}}, {{TooLong, Failed, "File name too long"}}},
    {"255 bytes of two-byte characters",
     {"a"},
     {},
     {},
     {{"a", Multibyte255}},
     {{WillRename, Done, ""}}},
    {"256 bytes of two-byte characters",
     {"a"},
     {},
     {},
     {{"a", Multibyte256}},
     {{TooLong, Failed, "File name too long"}}},
    {"chain in good order",
     {"a", "b"},
     {},
     {},
     {{"b", "c"}, {"a", "b"}},
     {{WillRename, Done, ""}, {WillRename, Done, ""}}},
    {"longer chain in good order",
     {"a", "b", "c"},
     {},
     {},
     {{"c", "d"}, {"b", "c"}, {"a", "b"}},
     {{WillRename, Done, ""}, {WillRename, Done, ""}, {WillRename, Done, ""}}},
    {"chain in bad order",
     {"a", "b"},
     {},
     {},
     {{"a", "b"}, {"b", "c"}},
     {{NeedsResolved, Failed, ""}, {WillRename, Done, ""}}},
    {"chain whose good part comes first",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "b"}, {"c", "d"}, {"b", "c"}},
     {{NeedsResolved, Failed, ""}, {WillRename, Done, ""}, {WillRename, Done, ""}}},
    {"swap",
     {"a", "b"},
     {},
     {},
     {{"a", "b"}, {"b", "a"}},
     {{NeedsResolved, Failed, ""}, {NeedsResolved, Failed, ""}}},
    {"three-cycle",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     {{NeedsResolved, Failed, ""}, {NeedsResolved, Failed, ""}, {NeedsResolved, Failed, ""}}},
    {"chain ending at a name taken outside the list",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "b"}, {"b", "c"}},
     {{Exists, Failed, ""}, {Exists, Failed, ""}}},
    {"chain into an entry of two with one new name",
     {"a", "b", "c"},
     {},
     {},
     {{"a", "b"}, {"b", "x"}, {"c", "x"}},
     {{Exists, Failed, ""}, {SameName, Failed, Row(3)}, {SameName, Failed, Row(2)}}},
    {"entries of different folders with one new name",
     {"s1/a", "s2/b"},
     {},
     {},
     {{"s1/a", "x"}, {"s2/b", "x"}},
     {{WillRename, Done, ""}, {WillRename, Done, ""}}},
    {"a chain does not cross folders",
     {"s1/a", "s2/b"},
     {},
     {},
     {{"s1/a", "b"}, {"s2/b", "c"}},
     {{WillRename, Done, ""}, {WillRename, Done, ""}}},
    {"an unreadable folder",
     {},
     {},
     {},
     {{"gone/a", "b"}},
     {{RenameError, Failed, "No such file or directory"}}},
};

struct CheckWorkerFixture : OperationFixture {
    void makeFixture(const CheckCase& c) {
        for (const auto& file : c.files)
            temp.write(file, file);
        for (const auto& [name, target] : c.links)
            ASSERT_EQ(symlink(target.c_str(), (temp / name).c_str()), 0);
        for (const auto& folder : c.folders)
            temp.makeFolder(folder);
        for (const auto& [path, newName] : c.entries)
            addEntry(path, newName);
    }
    std::string detail(int index) const { return detailText(list.reportError(index)); }
};

using CheckWorkerTest = CheckWorkerFixture;
struct CheckCaseTest : CheckWorkerFixture, ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCaseTest, IsReportedAndNothingOnDiskChanges) {
    const CheckCase& c = GetParam();
    {
        CheckWorkerFixture& f = *this;
        ASSERT_NO_FATAL_FAILURE(f.makeFixture(c));
        const auto before = testing_support::snapshot(f.temp.path());
        std::vector<std::string> originals;
        for (int i = 0; i < f.list.count(); ++i)
            originals.push_back(U8(f.list.originalName(i)));
        const std::vector<std::string> newNames = f.names();

        f.run(std::make_unique<CheckWorker>(f.list, f.undo));

        ASSERT_EQ(f.list.count(), static_cast<int>(c.outcomes.size()));
        for (int i = 0; i < f.list.count(); ++i) {
            SCOPED_TRACE(i);
            const Expected& expected = c.outcomes[static_cast<std::size_t>(i)];
            EXPECT_EQ(U8(f.list.report(i)), expected.report);
            EXPECT_EQ(static_cast<int>(f.list.stateImage(i)), expected.stateImage);
            EXPECT_EQ(f.detail(i), expected.detail);
            EXPECT_EQ(U8(f.list.originalName(i)), originals[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(f.names(), newNames);
        EXPECT_EQ(testing_support::snapshot(f.temp.path()), before);
    }
}

// With enough entries beside it for its folder to be listed instead of looked up name by name,
// each case is judged as it is alone.
TEST_P(CheckCaseTest, IsReportedAsAloneBesideMostOfItsFolder) {
    const CheckCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeFixture(c));
    const int padding = 24;
    for (int i = 0; i < padding; ++i) {
        temp.write("pad" + std::to_string(i));
        addEntry("pad" + std::to_string(i), "pad" + std::to_string(i) + " new");
    }
    platform::FolderHandle folder;
    ASSERT_TRUE(folder.open(temp.path()));
    if (!platform::listingStandsIn(folder.fd(), static_cast<std::size_t>(list.count()),
                                   platform::ListingUse::Names))
        std::cout << "the temporary folder's file system is read by lookups only\n";

    run(std::make_unique<CheckWorker>(list, undo));

    ASSERT_EQ(list.count(), static_cast<int>(c.outcomes.size()) + padding);
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        const Expected expected =
            at < c.outcomes.size() ? c.outcomes[at] : Expected{WillRename, Done, ""};
        EXPECT_EQ(U8(list.report(i)), expected.report);
        EXPECT_EQ(static_cast<int>(list.stateImage(i)), expected.stateImage);
        EXPECT_EQ(detail(i), expected.detail);
    }
}

// What the check says the plain apply would do, the apply does; only entries sharing a new
// name differ on purpose (the apply renames the first of them).
TEST_P(CheckCaseTest, ThePlainApplyDoesWhatTheCheckSaid) {
    const CheckCase& c = GetParam();
    {
        CheckWorkerFixture& f = *this;
        ASSERT_NO_FATAL_FAILURE(f.makeFixture(c));
        f.run(std::make_unique<CheckWorker>(f.list, f.undo));
        const std::vector<std::string> checked = f.reports();
        f.run(std::make_unique<ApplyWorker>(f.list, f.undo));
        const std::vector<std::string> applied = f.reports();
        bool shared = false;
        for (const std::string& report : checked)
            shared = shared || report == SameName;
        if (shared)
            return;
        for (std::size_t i = 0; i < checked.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string& said = checked[i];
            if (said == WillRename)
                EXPECT_EQ(applied[i], "Renamed successfully");
            else if (said == NeedsResolved)
                EXPECT_EQ(applied[i], Exists);
            else if (said == TooLong)
                EXPECT_EQ(applied[i], RenameError);
            else
                EXPECT_EQ(applied[i], said);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<CheckCase>& info) {
    std::string name;
    for (const char* c = info.param.title; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(check, CheckCaseTest, ::testing::ValuesIn(CheckCases), caseName);

TEST_F(CheckWorkerTest, TheCheckLeavesTheUndoHistoryAsItWas) {
    temp.write("a");
    addEntry("a", "b");
    undo.beginStep(list, UndoKind::ListChanges);
    undo.recordEntry(0);
    list.setName(0, U"c");
    run(std::make_unique<CheckWorker>(list, undo));
    EXPECT_EQ(U8(list.report(0)), WillRename);
    ASSERT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_EQ(U8(list.name(0)), "b");
}

TEST_F(CheckWorkerTest, AStoppedCheckLeavesEveryReportAsItWas) {
    addEntries({"a", "b", "c"}, true);
    for (int i = 0; i < 3; ++i) {
        list.setName(i, U"x" + list.name(i));
        list.setReport(i, U"earlier", StateImage::Done);
    }
    auto worker = std::make_unique<CheckWorker>(list, undo);
    auto* raw = worker.get();
    worker->setBeforeEntry([raw](int reached) {
        if (reached == 2)
            raw->terminate();
    });
    run(std::move(worker));
    EXPECT_EQ(reports(), (std::vector<std::string>{"earlier", "earlier", "earlier"}));
    EXPECT_EQ(images(), (std::vector<int>{Done, Done, Done}));
}

// The row in a detail survives an undo step that records the entry, whatever its size.
TEST_F(CheckWorkerTest, ARowDetailComesBackWithUndo) {
    CheckWorkerFixture& f = *this;
    f.temp.write("a");
    f.addEntry("a", "b");
    for (const int row : {2, 40000, 2000000}) {
        SCOPED_TRACE(row);
        EntryOutcome outcome(U"Same new name as another entry", StateImage::Failed);
        outcome.error = rowDetail(row);
        f.list.writeOutcome(0, outcome);
        f.undo.beginStep(f.list, UndoKind::ListChanges);
        f.undo.recordEntry(0);
        f.list.setReport(0, U"other");
        f.undo.undo();
        EXPECT_EQ(f.detail(0), Row(row));
    }
}

} // namespace

// A list long enough to be looked up by several threads, over folders that follow each other
// and come back, judges each entry by its own folder; the apply then renames exactly the
// entries the check said it would.
TEST_F(CheckWorkerTest, ALongListIsJudgedEntryByEntryAsTheApplyWouldDoIt) {
    const int count = 9000;
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        const std::string folder =
            i % 1500 == 7 ? "gone/" : "d" + std::to_string(i / 700 % 5) + "/";
        const std::string name = "f" + std::to_string(i);
        if (folder != "gone/")
            temp.write(folder + name);
        switch (folder == "gone/" ? -1 : i % 3) {
        case -1:
            addEntry(folder + name, "g" + std::to_string(i));
            expected.emplace_back(RenameError);
            break;
        case 0: // onto a file no entry lists
            temp.write(folder + "t" + std::to_string(i));
            addEntry(folder + name, "t" + std::to_string(i));
            expected.emplace_back(Exists);
            break;
        case 1:
            addEntry(folder + name, "g" + std::to_string(i));
            expected.emplace_back(WillRename);
            break;
        default:
            addEntry(folder + name);
            expected.emplace_back(NoChange);
        }
    }
    run(std::make_unique<CheckWorker>(list, undo));
    ASSERT_EQ(reports(), expected);
    run(std::make_unique<ApplyWorker>(list, undo));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(U8(list.report(i)) == "Renamed successfully",
                  expected[static_cast<std::size_t>(i)] == WillRename)
            << i << ": " << U8(list.report(i));
}

// Names shared, chains and cycles in a list long enough to be read and indexed on several
// threads, its folders interleaved and coming back: each entry meets only the entries of its own
// folder, wherever they are in the list.
TEST_F(CheckWorkerTest, ALongListFindsSharedNamesChainsAndCyclesWithinEachFolder) {
    struct Want {
        std::string report, detail;
    };
    std::vector<Want> expected;
    // The list's first and last entries share a new name, as far apart as two entries can be.
    temp.write("d3/first");
    addEntry("d3/first", "shared");
    expected.push_back({SameName, ""}); // the last row, known at the end
    // Groups of four entries, one kind of group after another, in folders that take turns.
    const int groups = 2400;
    for (int g = 0; g < groups; ++g) {
        const std::string folder = "d" + std::to_string(g % 7) + "/";
        const std::string n = std::to_string(g);
        const int row = static_cast<int>(expected.size()) + 1; // of the group's first entry
        const auto name = [&](int k) { return "f" + n + "_" + std::to_string(k); };
        const auto file = [&](int k) { return folder + name(k); };
        for (int k = 0; k < 4; ++k)
            temp.write(file(k));
        switch (g % 3) {
        case 0: // two pairs, each of one new name
            addEntry(file(0), "s" + n);
            addEntry(file(1), "s" + n);
            addEntry(file(2), "u" + n);
            addEntry(file(3), "u" + n);
            expected.push_back({SameName, Row(row + 1)});
            expected.push_back({SameName, Row(row)});
            expected.push_back({SameName, Row(row + 3)});
            expected.push_back({SameName, Row(row + 2)});
            break;
        case 1: // a chain listed from its start: 0 -> 1 -> 2 -> free, then one plain rename
            addEntry(file(0), name(1));
            addEntry(file(1), name(2));
            addEntry(file(2), "free" + n);
            addEntry(file(3), "p" + n);
            expected.push_back({NeedsResolved, ""});
            expected.push_back({NeedsResolved, ""});
            expected.push_back({WillRename, ""});
            expected.push_back({WillRename, ""});
            break;
        default: // a swap, then a file that stays
            addEntry(file(0), name(1));
            addEntry(file(1), name(0));
            addEntry(file(2), name(3));
            addEntry(file(3));
            expected.push_back({NeedsResolved, ""});
            expected.push_back({NeedsResolved, ""});
            expected.push_back({Exists, ""});
            expected.push_back({NoChange, ""});
        }
    }
    temp.write("d3/last");
    addEntry("d3/last", "shared");
    expected.push_back({SameName, Row(1)});
    expected.front().detail = Row(static_cast<int>(expected.size()));
    run(std::make_unique<CheckWorker>(list, undo));
    ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.count(); ++i) {
        const Want& want = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(U8(list.report(i)), want.report) << i;
        ASSERT_EQ(detail(i), want.detail) << i;
    }
}

// All of a long list in one folder: its names are indexed together however far apart they are
// in the list, past the room first set aside for them.
TEST_F(CheckWorkerTest, ALongListInOneFolderMeetsItsFarEntries) {
    const int count = 9000;
    for (int i = 0; i < count; ++i)
        temp.write("one/f" + std::to_string(i));
    const auto name = [](int i) { return "f" + std::to_string(i); };
    for (int i = 0; i < count; ++i) {
        std::string to = "g" + std::to_string(i);
        if (i == 0 || i == count - 1)
            to = name(count - 1 - i); // a swap from one end of the list to the other
        else if (i == 1 || i == count - 2)
            to = "shared";
        else if (i == count - 3)
            to = name(2); // the chain's entry in the way comes first: renamed in order
        addEntry("one/" + name(i), to);
    }
    run(std::make_unique<CheckWorker>(list, undo));
    for (int i = 0; i < count; ++i) {
        std::string want = WillRename;
        if (i == 0 || i == count - 1)
            want = NeedsResolved;
        else if (i == 1 || i == count - 2)
            want = SameName;
        ASSERT_EQ(U8(list.report(i)), want) << i;
    }
    EXPECT_EQ(detail(1), Row(count - 1));
    EXPECT_EQ(detail(count - 2), Row(2));
}
