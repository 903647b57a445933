// A kill at any point of --apply (SIGKILL, which nothing can catch, given by strace just before
// a rename, link or unlink) leaves every file under its old, its new or its temporary name with
// its bytes intact; the next add lists a file left under its temporary name, and a rename with
// the tool gives it back under the name wanted. The temporary name is taken only where the
// file system ignores letter case: the case-blind shim (tests/support/caseblind) makes the
// tool's file system answer so.

#include "cli/CliFaultFixture.h"

#include <algorithm>
#include <csignal>
#include <sstream>

namespace cli_test {
namespace {

// The strace options of a kill just before the when-th call of the system calls in calls, on
// top of options.
std::vector<std::string> killOption(const std::string& calls, int when,
                                    std::vector<std::string> options = {}) {
    options.emplace_back("-e");
    options.push_back("inject=" + calls + ":signal=SIGKILL:when=" + std::to_string(when));
    return options;
}

std::vector<std::string> killBefore(const std::string& calls, int when,
                                    std::vector<std::string> options = {}) {
    return underStrace(killOption(calls, when, std::move(options)), {});
}

const std::vector<std::string> ToUpper = {"--part", "whole", "--case", "upper", "--apply"};

// ---- One case-only rename where case is ignored: song.mp3 -> SONG.MP3 goes through
// song.mp3.Temp By Morwick NNNNN, the first two real renames.

struct CaseOnlyFile {
    const char* title;
    std::string folder; // under the data folder: "" or ending in "/"
    std::string name, wanted;
    bool listedByTreeAdd; // "Add folder tree..." of the data folder lists the file
};

const CaseOnlyFile CaseOnlyFiles[] = {
    {"Plain", "", "song.mp3", "SONG.MP3", true},
    // Its temporary name is hidden too, and still listed: only hidden folders are passed over.
    {"Hidden", "", ".song.mp3", ".SONG.MP3", true},
    {"InSubfolder", "sub/", "song.mp3", "SONG.MP3", true},
    // A tree add does not enter the hidden folder; an add of that folder itself lists the file.
    {"InHiddenFolder", ".cache/", "song.mp3", "SONG.MP3", false},
};

void PrintTo(const CaseOnlyFile& file, std::ostream* out) {
    *out << file.title;
}

class CliCaseOnlyKill : public CliFaultFixture, public ::testing::WithParamInterface<CaseOnlyFile> {
protected:
    void SetUp() override {
        if (const std::string lack = straceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        makeFiles();
    }
    void makeFiles() { makeItems({{folder() + name()}, {folder() + "other.txt"}, {"top.txt"}}); }
    std::string folder() const { return GetParam().folder; }
    std::string name() const { return GetParam().name; }

    // The tool killed just before its when-th rename, on its way from Name to Wanted.
    void killBeforeRename(int when) {
        std::vector<std::string> args{data() + folder() + name()};
        args.insert(args.end(), ToUpper.begin(), ToUpper.end());
        const ProcessResult result =
            runCliUnder(killBefore("renameat2", when, caseBlindUnderStrace()), args);
        ASSERT_TRUE(killedBy(result, SIGKILL)) << result.exitCode << " " << result.err;
    }

    // The files as makeFiles made them, with the file of Name under name instead.
    FolderState expected(const std::string& theName) const {
        FolderState state;
        for (const std::string& path : {folder() + "other.txt", std::string("top.txt")})
            state[path] = fileDescription(bytesOf(path));
        if (!folder().empty())
            state[folder().substr(0, folder().size() - 1)] = "folder";
        state[folder() + theName] = fileDescription(bytesOf(folder() + name()));
        return state;
    }
};

TEST_P(CliCaseOnlyKill, BeforeTheFirstMoveTheFileIsUntouched) {
    killBeforeRename(1);
    EXPECT_EQ(folderState(data()), expected(name()));
}

TEST_P(CliCaseOnlyKill, BeforeTheSecondMoveTheFileIsUnderItsTemporaryNameOnly) {
    killBeforeRename(2);
    EXPECT_EQ(tempMarked(folderState(data())), expected(name() + TempMark));
}

TEST_P(CliCaseOnlyKill, TheNextAddListsTheFileUnderItsTemporaryName) {
    killBeforeRename(2);
    const ProcessResult listed = runCliGuarded({data() + folder()});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    std::set<std::string> originals;
    for (const Record& record : parseRecords(listed.out))
        originals.insert(tempMarked(record.original));
    std::set<std::string> expected{name() + TempMark, "other.txt"};
    if (folder().empty())
        expected.insert("top.txt");
    EXPECT_EQ(originals, expected);

    const ProcessResult tree = runCliGuarded({"-r", data()});
    ASSERT_EQ(tree.exitCode, 0) << tree.err;
    int temporary = 0;
    for (const Record& record : parseRecords(tree.out))
        temporary += relativePath(record) != tempMarked(relativePath(record));
    EXPECT_EQ(temporary, GetParam().listedByTreeAdd ? 1 : 0) << tree.out;

    // The search of the manual finds it, and nothing else.
    const ProcessResult found = runCliGuarded(
        {data() + folder(), "--part", "whole", "--wildcards", "--find", ".Temp By Morwick *"});
    ASSERT_EQ(found.exitCode, 0) << found.err;
    for (const Record& record : parseRecords(found.out)) {
        const bool isTemporary = tempMarked(record.original) != record.original;
        EXPECT_EQ(record.report, isTemporary ? "1 result(s) found" : "0 result(s) found")
            << record.original;
    }
}

struct Recovery {
    const char* title;
    std::vector<std::string> operations; // NAME stands for the file's old name, WANTED for the new
    bool givesWanted;                    // else the old name
};

const Recovery Recoveries[] = {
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
    for (const Recovery& recovery : Recoveries) {
        SCOPED_TRACE(recovery.title);
        remakeItems({});
        makeFiles();
        killBeforeRename(2);
        std::string temporary;
        for (const std::string& theName : namesIn(data() + folder()))
            if (tempMarked(theName) != theName)
                temporary = theName;
        ASSERT_FALSE(temporary.empty());

        std::vector<std::string> args{data() + folder() + temporary};
        for (std::string word : recovery.operations) {
            if (word.starts_with("NAME"))
                word.replace(0, 4, name());
            if (word == "WANTED")
                word = GetParam().wanted;
            args.push_back(word);
        }
        args.emplace_back("--apply");
        const ProcessResult result = runCliGuarded(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::vector<Record> records = parseRecords(result.out);
        ASSERT_EQ(records.size(), 1u) << result.out;
        EXPECT_EQ(records[0].report, "Renamed successfully");
        const std::string wanted = recovery.givesWanted ? GetParam().wanted : name();
        EXPECT_EQ(records[0].original, wanted);
        EXPECT_EQ(folderState(data()), expected(wanted));
    }
}

INSTANTIATE_TEST_SUITE_P(files, CliCaseOnlyKill, ::testing::ValuesIn(CaseOnlyFiles),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- A batch of plain and case-only renames, some refused, killed before each system call.

enum class MoveResult { Done, Refused };

// One entry of the batch: how its file moves under --apply, in order.
struct BatchEntry {
    std::string old, newName;
    bool caseOnly;
    bool targetTaken; // another file has the new name
};

const std::vector<BatchEntry> Batch = {
    {"a_b.txt", "A-B.TXT", false, false},   {"song.mp3", "SONG.MP3", true, false},
    {"DONE.TXT", "DONE.TXT", false, false}, {"b_c.txt", "B-C.TXT", false, true},
    {"tune.mp3", "TUNE.MP3", true, true},   {".x.ogg", ".X.OGG", true, false},
    {"c_d.ogg", "C-D.OGG", false, false},
};
const std::vector<std::string> BatchOperations = {"--part", "whole",  "--replace", "_",
                                                  "-",      "--case", "upper",     "--apply"};

struct Move {
    std::string from, to;
    MoveResult result;
};

// The moves of the entry's file as the apply makes them. Where letter case counts, a case-only
// rename is one move like any other. Where it is ignored, the tries of the new spelling make
// no move (the shim answers them); then the file goes through the temporary name, unless the
// folder lists another file under the new spelling, which refuses the rename at once.
std::vector<Move> movesOf(const BatchEntry& entry, bool caseBlind) {
    if (entry.old == entry.newName)
        return {};
    const MoveResult result = entry.targetTaken ? MoveResult::Refused : MoveResult::Done;
    if (!entry.caseOnly || !caseBlind)
        return {{entry.old, entry.newName, result}};
    if (entry.targetTaken)
        return {};
    const std::string temporary = entry.old + TempMark;
    return {{entry.old, temporary, MoveResult::Done}, {temporary, entry.newName, MoveResult::Done}};
}

// Where the kills fall: before a rename (done or refused), before the link that stands for it
// where renameat2 lacks RENAME_NOREPLACE, between that link and the unlink of the old name, or
// before the plain rename of the checked way, where hard links are lacking too (a target found
// taken is refused before it).
enum class KillPoint { Rename, Link, Unlink, CheckedRename };

struct KillMode {
    const char* title;
    KillPoint point;
    std::string calls;                      // the system calls counted for the kill
    std::vector<std::string> straceOptions; // the faults besides the kill
    bool caseBlind;                         // under the case-blind shim
};

const std::vector<std::string> NoReplaceLacking = {"-e", "inject=renameat2:error=EINVAL"};
const std::vector<std::string> LinksLacking = {"-e", "inject=renameat2:error=EINVAL", "-e",
                                               "inject=linkat:error=EPERM"};

const KillMode KillModes[] = {
    {"BeforeRename", KillPoint::Rename, "renameat2", {}, true},
    {"BeforeRenameCaseSensitive", KillPoint::Rename, "renameat2", {}, false},
    {"BeforeLink", KillPoint::Link, "linkat", NoReplaceLacking, true},
    {"BeforeUnlink", KillPoint::Unlink, "?unlink,unlinkat", NoReplaceLacking, true},
    {"BeforeCheckedRename", KillPoint::CheckedRename, "renameat", LinksLacking, false},
};

// Whether a move makes a call the mode counts: the unlink and the checked way's rename come
// only for a move that is done.
bool counted(KillPoint point, const Move& move) {
    return (point != KillPoint::Unlink && point != KillPoint::CheckedRename) ||
           move.result == MoveResult::Done;
}

void PrintTo(const KillMode& mode, std::ostream* out) {
    *out << mode.title;
}

class CliBatchKill : public CliFaultFixture, public ::testing::WithParamInterface<KillMode> {
protected:
    void SetUp() override {
        if (const std::string lack = straceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        makeBatch();
    }
    void makeBatch() {
        std::vector<Item> items;
        for (const BatchEntry& entry : Batch) {
            items.emplace_back(entry.old);
            if (entry.targetTaken)
                items.emplace_back(entry.newName);
        }
        makeItems(items);
    }

    // The words before the tool's for a run in the mode, under strace with options.
    static std::vector<std::string> wrapper(const KillMode& mode,
                                            std::vector<std::string> straceOptions,
                                            const std::string& traceFile = "/dev/null") {
        if (mode.caseBlind) {
            const std::vector<std::string> shim = caseBlindUnderStrace();
            straceOptions.insert(straceOptions.end(), shim.begin(), shim.end());
        }
        return underStrace(straceOptions, {}, traceFile);
    }
    // A run without faults in the mode.
    ProcessResult runPlain(const KillMode& mode, const std::vector<std::string>& args) {
        return runCliUnder(mode.caseBlind ? caseBlind({}) : std::vector<std::string>{}, args);
    }

    std::vector<std::string> batchArgs() const {
        std::vector<std::string> args;
        for (const BatchEntry& entry : Batch)
            args.push_back(data() + entry.old);
        args.insert(args.end(), BatchOperations.begin(), BatchOperations.end());
        return args;
    }

    // A line of the trace names a file of the batch (relative to the open folder, or by path):
    // one of its names, or a temporary name, which begins with the old one.
    bool onTheBatch(const std::string& line) const {
        if (line.find(data()) != std::string::npos)
            return true;
        return std::any_of(Batch.begin(), Batch.end(), [&](const BatchEntry& entry) {
            return line.find('"' + entry.old) != std::string::npos ||
                   line.find('"' + entry.newName + '"') != std::string::npos;
        });
    }

    // The folder after a kill before the kill-th counted call (none: the run completed),
    // temporary names marked.
    static FolderState expectedState(const KillMode& mode, int kill) {
        const KillPoint point = mode.point;
        FolderState state;
        for (const BatchEntry& entry : Batch)
            if (entry.targetTaken)
                state[entry.newName] = fileDescription(bytesOf(entry.newName));
        int calls = 0;
        bool killed = false;
        for (const BatchEntry& entry : Batch) {
            const std::string bytes = bytesOf(entry.old);
            std::string at = entry.old;
            std::string linkedTo; // killed between link and unlink: the file's second name
            for (const Move& move : movesOf(entry, mode.caseBlind)) {
                if (killed)
                    break;
                if (counted(point, move) && ++calls == kill) {
                    killed = true;
                    if (point == KillPoint::Unlink)
                        linkedTo = move.to;
                    break;
                }
                if (move.result == MoveResult::Done)
                    at = move.to;
            }
            const int names = linkedTo.empty() ? 1 : 2;
            state[at] = fileDescription(bytes, names);
            if (!linkedTo.empty())
                state[linkedTo] = fileDescription(bytes, names);
        }
        return state;
    }
};

TEST_P(CliBatchKill, EveryFileIsUnderItsOldNewOrTemporaryNameAfterEachKill) {
    const KillMode& mode = GetParam();
    // The whole run, counting the calls a kill may come before.
    const std::string traceFile = root() + "trace";
    std::vector<std::string> counting = mode.straceOptions;
    // strace tampers only with calls it traces, so the trace takes in the injected ones too.
    counting.insert(counting.end(), {"-e", "trace=renameat2,linkat,renameat,?unlink,unlinkat", "-e",
                                     "signal=none"});
    const ProcessResult complete = runCliUnder(wrapper(mode, counting, traceFile), batchArgs());
    EXPECT_EQ(complete.exitCode, 1) << complete.err; // two targets are taken
    const FolderState completed = folderState(data());
    EXPECT_EQ(tempMarked(completed), expectedState(mode, 0));
    const std::string trace = testing_support::readFile(traceFile);
    std::vector<std::string> callNames;
    std::stringstream names(mode.calls);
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
        if (!onTheBatch(line))
            GTEST_SKIP() << "the program makes a " << mode.calls
                         << " call of its own besides those on the files (a sanitizer's runtime "
                            "does): "
                         << line;
        ++calls;
    }
    int expectedCalls = 0;
    for (const BatchEntry& entry : Batch)
        for (const Move& move : movesOf(entry, mode.caseBlind))
            expectedCalls += counted(mode.point, move);
    ASSERT_EQ(calls, expectedCalls) << trace;

    for (int kill = 1; kill <= calls; ++kill) {
        SCOPED_TRACE("killed before call " + std::to_string(kill));
        remakeItems({});
        makeBatch();
        const ProcessResult result = runCliUnder(
            wrapper(mode, killOption(mode.calls, kill, mode.straceOptions)), batchArgs());
        ASSERT_TRUE(killedBy(result, SIGKILL)) << result.exitCode << " " << result.err;
        const FolderState state = folderState(data());
        EXPECT_EQ(tempMarked(state), expectedState(mode, kill));

        // The next add lists every name on disk once.
        const ProcessResult listed = runCliGuarded({data()});
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        std::multiset<std::string> originals;
        for (const Record& record : parseRecords(listed.out))
            originals.insert(record.original);
        const std::set<std::string> names = namesIn(data());
        EXPECT_EQ(originals, std::multiset<std::string>(names.begin(), names.end()));
        if (mode.point == KillPoint::Unlink)
            continue; // a file under two names: one of them is removed by hand

        // The temporary names removed, then the batch once more, over the folder: the disk ends
        // as after a run that was never killed.
        const ProcessResult recovered =
            runPlain(mode, {data(), "--part", "whole", "--wildcards", "--replace",
                            ".Temp By Morwick *", "", "--apply"});
        EXPECT_EQ(recovered.exitCode, 0) << recovered.err;
        std::vector<std::string> again{data()};
        again.insert(again.end(), BatchOperations.begin(), BatchOperations.end());
        const ProcessResult rerun = runPlain(mode, again);
        EXPECT_EQ(rerun.exitCode, 1) << rerun.err;
        EXPECT_EQ(folderState(data()), completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, CliBatchKill, ::testing::ValuesIn(KillModes),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace cli_test
