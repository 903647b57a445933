// A kill at any point of --apply (SIGKILL, which nothing can catch, given by strace just before
// a rename, link or unlink) leaves every file under its old, its new or its temporary name with
// its bytes intact; the next add lists a file left under its temporary name, and a rename with
// the tool gives it back under the name wanted.

#include "cli/CliFaultFixture.h"

#include <algorithm>
#include <csignal>
#include <sstream>

namespace cli_test {
namespace {

// A kill just before the when-th call of the system calls in calls, on top of options.
std::vector<std::string> KillBefore(const std::string& calls, int when,
                                    std::vector<std::string> options = {}) {
    options.push_back("-e");
    options.push_back("inject=" + calls + ":signal=SIGKILL:when=" + std::to_string(when));
    return UnderStrace(options, {});
}

const std::vector<std::string> ToUpper = {"--part", "whole", "--case", "upper", "--apply"};

// ---- One case-only rename: song.mp3 -> SONG.MP3 goes through song.mp3.Temp By Morwick NNNNN.

struct TCaseOnlyFile {
    const char* Title;
    std::string Folder; // under the data folder: "" or ending in "/"
    std::string Name, Wanted;
    bool ListedByTreeAdd; // "Add folder tree..." of the data folder lists the file
};

const TCaseOnlyFile CaseOnlyFiles[] = {
    {"Plain", "", "song.mp3", "SONG.MP3", true},
    // Its temporary name is hidden too, and still listed: only hidden folders are passed over.
    {"Hidden", "", ".song.mp3", ".SONG.MP3", true},
    {"InSubfolder", "sub/", "song.mp3", "SONG.MP3", true},
    // A tree add does not enter the hidden folder; an add of that folder itself lists the file.
    {"InHiddenFolder", ".cache/", "song.mp3", "SONG.MP3", false},
};

void PrintTo(const TCaseOnlyFile& file, std::ostream* out) {
    *out << file.Title;
}

class CliCaseOnlyKill : public CliFaultFixture,
                        public ::testing::WithParamInterface<TCaseOnlyFile> {
protected:
    void SetUp() override {
        if (const std::string lack = StraceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        MakeFiles();
    }
    void MakeFiles() { MakeItems({{Folder() + Name()}, {Folder() + "other.txt"}, {"top.txt"}}); }
    std::string Folder() const { return GetParam().Folder; }
    std::string Name() const { return GetParam().Name; }

    // The tool killed just before its when-th rename, on its way from Name to Wanted.
    void KillBeforeRename(int when) {
        std::vector<std::string> args{Data() + Folder() + Name()};
        args.insert(args.end(), ToUpper.begin(), ToUpper.end());
        const TProcessResult result = RunCliUnder(KillBefore("renameat2", when), args);
        ASSERT_TRUE(KilledBy(result, SIGKILL)) << result.ExitCode << " " << result.Err;
    }

    // The files as MakeFiles made them, with the file of Name under name instead.
    TFolderState Expected(const std::string& name) const {
        TFolderState state;
        for (const std::string& path : {Folder() + "other.txt", std::string("top.txt")})
            state[path] = FileDescription(BytesOf(path));
        if (!Folder().empty())
            state[Folder().substr(0, Folder().size() - 1)] = "folder";
        state[Folder() + name] = FileDescription(BytesOf(Folder() + Name()));
        return state;
    }
};

TEST_P(CliCaseOnlyKill, BeforeTheFirstMoveTheFileIsUntouched) {
    KillBeforeRename(1);
    EXPECT_EQ(FolderState(Data()), Expected(Name()));
}

TEST_P(CliCaseOnlyKill, BeforeTheSecondMoveTheFileIsUnderItsTemporaryNameOnly) {
    KillBeforeRename(2);
    EXPECT_EQ(TempMarked(FolderState(Data())), Expected(Name() + TempMark));
}

TEST_P(CliCaseOnlyKill, TheNextAddListsTheFileUnderItsTemporaryName) {
    KillBeforeRename(2);
    const TProcessResult listed = RunCliGuarded({Data() + Folder()});
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    std::set<std::string> originals;
    for (const TRecord& record : ParseRecords(listed.Out))
        originals.insert(TempMarked(record.Original));
    std::set<std::string> expected{Name() + TempMark, "other.txt"};
    if (Folder().empty())
        expected.insert("top.txt");
    EXPECT_EQ(originals, expected);

    const TProcessResult tree = RunCliGuarded({"-r", Data()});
    ASSERT_EQ(tree.ExitCode, 0) << tree.Err;
    int temporary = 0;
    for (const TRecord& record : ParseRecords(tree.Out))
        temporary += RelativePath(record) != TempMarked(RelativePath(record));
    EXPECT_EQ(temporary, GetParam().ListedByTreeAdd ? 1 : 0) << tree.Out;

    // The search of the manual finds it, and nothing else.
    const TProcessResult found = RunCliGuarded(
        {Data() + Folder(), "--part", "whole", "--wildcards", "--find", ".Temp By Morwick *"});
    ASSERT_EQ(found.ExitCode, 0) << found.Err;
    for (const TRecord& record : ParseRecords(found.Out)) {
        const bool isTemporary = TempMarked(record.Original) != record.Original;
        EXPECT_EQ(record.Report, isTemporary ? "1 result(s) found" : "0 result(s) found")
            << record.Original;
    }
}

struct TRecovery {
    const char* Title;
    std::vector<std::string> Operations; // NAME stands for the file's old name, WANTED for the new
    bool GivesWanted;                    // else the old name
};

const TRecovery Recoveries[] = {
    {"SuffixRemoved",
     {"--part", "whole", "--wildcards", "--replace", ".Temp By Morwick *", ""},
     false},
    {"SuffixRemovedAndCaseChanged",
     {"--part", "whole", "--wildcards", "--replace", ".Temp By Morwick *", "", "--case", "upper"},
     true},
    {"NameTypedInFull",
     {"--part", "whole", "--wildcards", "--replace", "NAME.Temp By Morwick ^^^^^", "WANTED"},
     true},
};

TEST_P(CliCaseOnlyKill, ARenameWithTheToolGivesTheFileBack) {
    for (const TRecovery& recovery : Recoveries) {
        SCOPED_TRACE(recovery.Title);
        RemakeItems({});
        MakeFiles();
        KillBeforeRename(2);
        std::string temporary;
        for (const std::string& name : NamesIn(Data() + Folder()))
            if (TempMarked(name) != name)
                temporary = name;
        ASSERT_FALSE(temporary.empty());

        std::vector<std::string> args{Data() + Folder() + temporary};
        for (std::string word : recovery.Operations) {
            if (word.starts_with("NAME"))
                word.replace(0, 4, Name());
            if (word == "WANTED")
                word = GetParam().Wanted;
            args.push_back(word);
        }
        args.push_back("--apply");
        const TProcessResult result = RunCliGuarded(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        const std::vector<TRecord> records = ParseRecords(result.Out);
        ASSERT_EQ(records.size(), 1u) << result.Out;
        EXPECT_EQ(records[0].Report, "Renamed successfully");
        const std::string wanted = recovery.GivesWanted ? GetParam().Wanted : Name();
        EXPECT_EQ(records[0].Original, wanted);
        EXPECT_EQ(FolderState(Data()), Expected(wanted));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CliCaseOnlyKill, ::testing::ValuesIn(CaseOnlyFiles),
                         [](const auto& info) { return std::string(info.param.Title); });

// ---- A batch of plain and case-only renames, some refused, killed before each system call.

enum class TMoveResult { Done, Refused };

// One entry of the batch: how its file moves under --apply, in order.
struct TBatchEntry {
    std::string Old, New;
    bool CaseOnly;
    bool TargetTaken; // another file has the new name
};

const std::vector<TBatchEntry> Batch = {
    {"a_b.txt", "A-B.TXT", false, false},   {"song.mp3", "SONG.MP3", true, false},
    {"DONE.TXT", "DONE.TXT", false, false}, {"b_c.txt", "B-C.TXT", false, true},
    {"tune.mp3", "TUNE.MP3", true, true},   {".x.ogg", ".X.OGG", true, false},
    {"c_d.ogg", "C-D.OGG", false, false},
};
const std::vector<std::string> BatchOperations = {"--part", "whole",  "--replace", "_",
                                                  "-",      "--case", "upper",     "--apply"};

struct TMove {
    std::string From, To;
    TMoveResult Result;
};

// The moves of the entry's file as the apply makes them: a case-only rename through the
// temporary name, and back when the second move is refused.
std::vector<TMove> MovesOf(const TBatchEntry& entry) {
    if (entry.Old == entry.New)
        return {};
    const TMoveResult second = entry.TargetTaken ? TMoveResult::Refused : TMoveResult::Done;
    if (!entry.CaseOnly)
        return {{entry.Old, entry.New, second}};
    const std::string temporary = entry.Old + TempMark;
    std::vector<TMove> moves{{entry.Old, temporary, TMoveResult::Done},
                             {temporary, entry.New, second}};
    if (entry.TargetTaken)
        moves.push_back({temporary, entry.Old, TMoveResult::Done});
    return moves;
}

// Where the kills fall: before a rename (done or refused), before the link that stands for it
// where renameat2 lacks RENAME_NOREPLACE, or between that link and the unlink of the old name.
enum class TKillPoint { Rename, Link, Unlink };

struct TKillMode {
    const char* Title;
    TKillPoint Point;
    std::string Calls;                      // the system calls counted for the kill
    std::vector<std::string> StraceOptions; // the faults besides the kill
};

const TKillMode KillModes[] = {
    {"BeforeRename", TKillPoint::Rename, "renameat2", {}},
    {"BeforeLink", TKillPoint::Link, "linkat", {"-e", "inject=renameat2:error=EINVAL"}},
    {"BeforeUnlink",
     TKillPoint::Unlink,
     "?unlink,unlinkat",
     {"-e", "inject=renameat2:error=EINVAL"}},
};

void PrintTo(const TKillMode& mode, std::ostream* out) {
    *out << mode.Title;
}

class CliBatchKill : public CliFaultFixture, public ::testing::WithParamInterface<TKillMode> {
protected:
    void SetUp() override {
        if (const std::string lack = StraceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        MakeBatch();
    }
    void MakeBatch() {
        std::vector<TItem> items;
        for (const TBatchEntry& entry : Batch) {
            items.push_back({entry.Old});
            if (entry.TargetTaken)
                items.push_back({entry.New});
        }
        MakeItems(items);
    }

    std::vector<std::string> BatchArgs() const {
        std::vector<std::string> args;
        for (const TBatchEntry& entry : Batch)
            args.push_back(Data() + entry.Old);
        args.insert(args.end(), BatchOperations.begin(), BatchOperations.end());
        return args;
    }

    // The folder after a kill before the kill-th counted call (none: the run completed),
    // temporary names marked.
    static TFolderState ExpectedState(TKillPoint point, int kill) {
        TFolderState state;
        for (const TBatchEntry& entry : Batch)
            if (entry.TargetTaken)
                state[entry.New] = FileDescription(BytesOf(entry.New));
        int calls = 0;
        bool killed = false;
        for (const TBatchEntry& entry : Batch) {
            const std::string bytes = BytesOf(entry.Old);
            std::string at = entry.Old;
            std::string linkedTo; // killed between link and unlink: the file's second name
            for (const TMove& move : MovesOf(entry)) {
                if (killed)
                    break;
                const bool counted =
                    point != TKillPoint::Unlink || move.Result == TMoveResult::Done;
                if (counted && ++calls == kill) {
                    killed = true;
                    if (point == TKillPoint::Unlink)
                        linkedTo = move.To;
                    break;
                }
                if (move.Result == TMoveResult::Done)
                    at = move.To;
            }
            const int names = linkedTo.empty() ? 1 : 2;
            state[at] = FileDescription(bytes, names);
            if (!linkedTo.empty())
                state[linkedTo] = FileDescription(bytes, names);
        }
        return state;
    }
};

TEST_P(CliBatchKill, EveryFileIsUnderItsOldNewOrTemporaryNameAfterEachKill) {
    const TKillMode& mode = GetParam();
    // The whole run, counting the calls a kill may come before.
    const std::string traceFile = Root() + "trace";
    std::vector<std::string> counting = mode.StraceOptions;
    // strace tampers only with calls it traces, so the trace takes in the injected ones too.
    counting.insert(counting.end(),
                    {"-e", "trace=renameat2,linkat,?unlink,unlinkat", "-e", "signal=none"});
    const TProcessResult complete = RunCliUnder(UnderStrace(counting, {}, traceFile), BatchArgs());
    EXPECT_EQ(complete.ExitCode, 1) << complete.Err; // two targets are taken
    const TFolderState completed = FolderState(Data());
    EXPECT_EQ(TempMarked(completed), ExpectedState(mode.Point, 0));
    const std::string trace = testing_support::ReadFile(traceFile);
    std::vector<std::string> callNames;
    std::stringstream names(mode.Calls);
    for (std::string name; std::getline(names, name, ',');)
        callNames.push_back(" " + name.substr(name.starts_with('?') ? 1 : 0) + "(");
    int calls = 0;
    std::stringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (std::none_of(callNames.begin(), callNames.end(), [&](const std::string& call) {
                return line.find(call) != std::string::npos;
            }))
            continue;
        // strace counts such a call in its own thread too, so a kill could not be aimed at ours.
        if (line.find(Data()) == std::string::npos)
            GTEST_SKIP() << "the program makes a " << mode.Calls
                         << " call of its own besides those on the files (a sanitizer's runtime "
                            "does): "
                         << line;
        ++calls;
    }
    int expectedCalls = 0;
    for (const TBatchEntry& entry : Batch)
        for (const TMove& move : MovesOf(entry))
            expectedCalls += mode.Point != TKillPoint::Unlink || move.Result == TMoveResult::Done;
    ASSERT_EQ(calls, expectedCalls) << trace;

    for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE("killed before call " + std::to_string(kill));
        RemakeItems({});
        MakeBatch();
        const TProcessResult result =
            RunCliUnder(KillBefore(mode.Calls, kill, mode.StraceOptions), BatchArgs());
        ASSERT_TRUE(KilledBy(result, SIGKILL)) << result.ExitCode << " " << result.Err;
        const TFolderState state = FolderState(Data());
        EXPECT_EQ(TempMarked(state), ExpectedState(mode.Point, kill));

        // The next add lists every name on disk once.
        const TProcessResult listed = RunCliGuarded({Data()});
        ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
        std::multiset<std::string> originals;
        for (const TRecord& record : ParseRecords(listed.Out))
            originals.insert(record.Original);
        const std::set<std::string> names = NamesIn(Data());
        EXPECT_EQ(originals, std::multiset<std::string>(names.begin(), names.end()));
        if (mode.Point == TKillPoint::Unlink)
            continue; // a file under two names: one of them is removed by hand

        // The temporary names removed, then the batch once more, over the folder: the disk ends
        // as after a run that was never killed.
        const TProcessResult recovered =
            RunCliGuarded({Data(), "--part", "whole", "--wildcards", "--replace",
                           ".Temp By Morwick *", "", "--apply"});
        EXPECT_EQ(recovered.ExitCode, 0) << recovered.Err;
        std::vector<std::string> again{Data()};
        again.insert(again.end(), BatchOperations.begin(), BatchOperations.end());
        const TProcessResult rerun = RunCliGuarded(again);
        EXPECT_EQ(rerun.ExitCode, 1) << rerun.Err;
        EXPECT_EQ(FolderState(Data()), completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, CliBatchKill, ::testing::ValuesIn(KillModes),
                         [](const auto& info) { return std::string(info.param.Title); });

} // namespace
} // namespace cli_test
