// morwick-cli under real faults: a file system without RENAME_NOREPLACE (strace makes every
// renameat2 fail with EINVAL), a read-only mount (EROFS), a folder the user may not write
// (EACCES) and a full tmpfs (ENOSPC). Whatever fails, no file is lost, replaced or left under
// another name than the output tells.

#include "cli/CliFaultFixture.h"

#include <algorithm>

namespace cli_test {
namespace {

struct TApplyCase {
    const char* Title;
    std::vector<TItem> Items;
    std::vector<std::string> Listed; // added one by one in this order; none: the data folder
    std::vector<std::string> Operations;
};

const TApplyCase ApplyCases[] = {
    {"Plain", {{"a_b.txt"}, {"keep.txt"}}, {}, {"--replace", "_", "-"}},
    // a1 -> a2 meets the file a2; then a2 -> a3 is free.
    {"Chain",
     {{"a1.txt"}, {"a2.txt"}},
     {"a1.txt", "a2.txt"},
     {"--replace", "2", "3", "--replace", "1", "2"}},
    {"CaseOnly",
     {{"song.mp3"}, {"other.txt"}},
     {"song.mp3"},
     {"--part", "whole", "--case", "upper"}},
    {"CaseOnlyHidden", {{".song.mp3"}}, {}, {"--part", "whole", "--case", "upper"}},
    {"TargetExists", {{"a.txt"}, {"b.txt"}}, {}, {"--replace", "a", "b"}},
    {"Swap",
     {{"a.txt"}, {"b.txt"}},
     {"a.txt", "b.txt"},
     {"--replace", "a", "c", "--replace", "b", "a", "--replace", "c", "b"}},
    // The second move of the case-only rename meets the other file and moves back.
    {"CaseOnlyOtherCaseExists",
     {{"song.mp3"}, {"SONG.MP3"}},
     {"song.mp3"},
     {"--part", "whole", "--case", "upper"}},
    {"FolderOfTheNewName", {{"x.txt"}, {"y.txt/"}}, {"x.txt"}, {"--replace", "x", "y"}},
    // A link is renamed itself, a dangling one too, and stays a link to the same text.
    {"Links",
     {{"l_1", "gone.mp3"}, {"link.mp3", "l_1"}},
     {},
     {"--part", "whole", "--replace", "_", "-", "--case", "upper"}},
    {"Mixed",
     {{"t_1.mp3"}, {"t_2.mp3"}, {"s1.ogg"}, {"s2.ogg"}, {"T-3.MP3"}, {"t_3.mp3"}, {"DONE.TXT"}},
     {},
     {"--part", "whole", "--replace", "_", "-", "--case", "upper"}},
};

void PrintTo(const TApplyCase& test, std::ostream* out) {
    *out << test.Title;
}

class CliFaultRun : public CliFaultFixture {
protected:
    std::vector<std::string> ApplyArgs(const TApplyCase& test) const {
        std::vector<std::string> args;
        for (const std::string& name : test.Listed)
            args.push_back(Data() + name);
        if (test.Listed.empty())
            args.push_back(Data());
        args.insert(args.end(), test.Operations.begin(), test.Operations.end());
        args.push_back("--apply");
        return args;
    }
};

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string CaseName(const ::testing::TestParamInfo<TApplyCase>& info) {
    return info.param.Title;
}

// ---- EINVAL: no RENAME_NOREPLACE, every rename through link and unlink.

class CliNoReplaceMissing : public CliFaultRun, public ::testing::WithParamInterface<TApplyCase> {};

TEST_P(CliNoReplaceMissing, RenamesByLinkWithTheResultsOfARealRename) {
    if (const std::string lack = StraceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const TApplyCase& test = GetParam();
    MakeItems(test.Items);
    const TFolderState before = FolderState(Data());
    const TProcessResult reference = RunCliGuarded(ApplyArgs(test));
    const TFolderState referenceAfter = FolderState(Data());
    ASSERT_FALSE(reference.Out.empty()) << reference.Err;

    RemakeItems(test.Items);
    ASSERT_EQ(FolderState(Data()), before);
    const std::string traceFile = Root() + "trace";
    const TProcessResult injected =
        RunCliUnder(UnderStrace({"-e", "trace=renameat2,linkat", "-e", "signal=none", "-e",
                                 "inject=renameat2:error=EINVAL"},
                                {}, traceFile),
                    ApplyArgs(test));
    const std::string trace = testing_support::ReadFile(traceFile);
    // Every rename was refused and done by link instead.
    const int renames = Occurrences(trace, "renameat2(");
    EXPECT_GT(renames, 0) << trace;
    EXPECT_EQ(Occurrences(trace, "(INJECTED)"), renames) << trace;
    EXPECT_EQ(Occurrences(trace, "linkat("), renames) << trace;

    EXPECT_EQ(injected.ExitCode, reference.ExitCode) << injected.Err;
    // The same records; the order is the listing's, which two folders need not share.
    EXPECT_EQ(SortedLines(injected.Out), SortedLines(reference.Out));
    const TFolderState after = FolderState(Data());
    EXPECT_EQ(after, referenceAfter);
    ExpectOnlyReportedChanges(before, after, ParseRecords(injected.Out));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliNoReplaceMissing, ::testing::ValuesIn(ApplyCases), CaseName);

// ---- EROFS and EACCES: every rename refused.

enum class TDenial {
    ReadOnlyMount,
    NoWriteRight, // a folder of root's, user 65534
    StickyFolder, // anyone may write, only the owner (root) take a name away
};

struct TDenialMode {
    const char* Title;
    TDenial Denial;
    bool ByLink; // and without RENAME_NOREPLACE
};

const TDenialMode DenialModes[] = {
    {"ReadOnlyMount", TDenial::ReadOnlyMount, false},
    {"ReadOnlyMountByLink", TDenial::ReadOnlyMount, true},
    {"NoWriteRight", TDenial::NoWriteRight, false},
    {"NoWriteRightByLink", TDenial::NoWriteRight, true},
    {"StickyFolder", TDenial::StickyFolder, false},
    {"StickyFolderByLink", TDenial::StickyFolder, true},
};

void PrintTo(const TDenialMode& mode, std::ostream* out) {
    *out << mode.Title;
}

class CliWriteDenied : public CliFaultRun,
                       public ::testing::WithParamInterface<std::tuple<TApplyCase, TDenialMode>> {
protected:
    // The tool running where it may not write, or the message of what the machine lacks.
    std::string Wrapper(const TDenialMode& mode, std::vector<std::string>& wrapper) {
        if (mode.ByLink) {
            if (std::string lack = StraceLack(); !lack.empty())
                return lack;
        }
        if (mode.Denial == TDenial::ReadOnlyMount) {
            if (std::string lack = MountNamespaceLack(); !lack.empty())
                return lack;
            wrapper = InMountNamespace("mount --bind \"$1\" \"$1\" && "
                                       "mount -o remount,ro,bind \"$1\" \"$1\" && shift && "
                                       "exec \"$@\"",
                                       {Data()}, {});
        } else {
            if (std::string lack = NobodyLack(); !lack.empty())
                return lack;
            // The user may read and list everything (whatever the umask), and write nothing.
            namespace fs = std::filesystem;
            fs::permissions(Root(), fs::perms(0755));
            for (const fs::directory_entry& item : fs::recursive_directory_iterator(Root())) {
                if (item.is_symlink())
                    continue;
                fs::permissions(item.path(),
                                item.is_directory() ? fs::perms(0755) : fs::perms(0644));
            }
            if (mode.Denial == TDenial::StickyFolder) {
                // Files the user may write, so that the kernel lets it link them.
                fs::permissions(Data(), fs::perms(01777));
                for (const fs::directory_entry& item : fs::directory_iterator(Data()))
                    if (!item.is_symlink() && !item.is_directory())
                        fs::permissions(item.path(), fs::perms(0666));
            }
            wrapper = AsNobody({});
        }
        if (mode.ByLink) {
            const std::vector<std::string> traced =
                UnderStrace({"-e", "inject=renameat2:error=EINVAL"}, {});
            wrapper.insert(wrapper.end(), traced.begin(), traced.end());
        }
        return "";
    }
};

TEST_P(CliWriteDenied, EveryRenameIsReportedAsFailedAndNothingChanges) {
    const auto& [test, mode] = GetParam();
    MakeItems(test.Items);
    std::vector<std::string> wrapper;
    if (const std::string lack = Wrapper(mode, wrapper); !lack.empty())
        GTEST_SKIP() << lack;
    const TFolderState before = FolderState(Data());
    const TProcessResult result = RunCliUnder(wrapper, ApplyArgs(test));
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_EQ(FolderState(Data()), before);
    const std::vector<TRecord> records = ParseRecords(result.Out);
    ASSERT_FALSE(records.empty()) << result.Err;
    int refused = 0;
    for (const TRecord& record : records) {
        SCOPED_TRACE(record.Original + " -> " + record.Name);
        if (record.Name == record.Original) {
            EXPECT_EQ(record.Report, "No changes were made");
            continue;
        }
        ++refused;
        EXPECT_EQ(record.State, "2");
        EXPECT_TRUE(record.Report == "Error while renaming" ||
                    record.Report == "File allready exists")
            << record.Report;
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliWriteDenied,
                         ::testing::Combine(::testing::ValuesIn(ApplyCases),
                                            ::testing::ValuesIn(DenialModes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Title) + "_" +
                                    std::get<1>(info.param).Title;
                         });

// ---- ENOSPC: the list written to a full device; renames on a full tmpfs.

const std::vector<TItem> RenameBatch = {{"a_b.txt"}, {"song.mp3"}, {"c_d.ogg"}, {"tune.mp3"}};
const std::vector<std::string> RenameBatchOperations = {"--part", "whole",  "--replace", "_",
                                                        "-",      "--case", "upper"};

struct TFullOutput {
    const char* Title;
    bool OnTmpfs; // else /dev/full
    bool Json;
};

void PrintTo(const TFullOutput& test, std::ostream* out) {
    *out << test.Title;
}

class CliOutputFull : public CliFaultFixture, public ::testing::WithParamInterface<TFullOutput> {};

// The renames are done before the list is written: they stay done, and the failed write is
// told by the exit status and a message.
TEST_P(CliOutputFull, TheRenamesStayDoneAndTheToolSaysTheListIsNotWritten) {
    const TFullOutput& test = GetParam();
    std::vector<std::string> wrapper{"sh", "-c", "exec \"$@\" >/dev/full", "sh"};
    if (test.OnTmpfs) {
        if (const std::string lack = MountNamespaceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        std::filesystem::create_directory(Root() + "full");
        // The output file exists before the blocks are used up, so only its writes fail.
        wrapper = InMountNamespace(
            "d=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 97; : >\"$d/out\"; "
            "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null; "
            "if dd if=/dev/zero of=\"$d/out\" bs=1 count=1 2>/dev/null; then exit 98; fi; "
            "exec \"$@\" >\"$d/out\"",
            {Root() + "full"}, {});
    }
    std::vector<std::string> args{Data()};
    args.insert(args.end(), RenameBatchOperations.begin(), RenameBatchOperations.end());
    args.push_back("--apply");
    if (test.Json)
        args.push_back("--json");
    MakeItems(RenameBatch);
    const TProcessResult reference = RunCliGuarded(args);
    ASSERT_EQ(reference.ExitCode, 0) << reference.Err;
    const TFolderState referenceAfter = FolderState(Data());

    RemakeItems(RenameBatch);
    const TProcessResult result = RunCliUnder(wrapper, args);
    EXPECT_EQ(result.ExitCode, 1) << result.Err;
    EXPECT_NE(result.Err.find("morwick-cli: cannot write the list: "), std::string::npos)
        << result.Err;
    EXPECT_EQ(FolderState(Data()), referenceAfter);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CliOutputFull,
                         ::testing::Values(TFullOutput{"DevFull", false, false},
                                           TFullOutput{"DevFullJson", false, true},
                                           TFullOutput{"FullTmpfs", true, false},
                                           TFullOutput{"FullTmpfsJson", true, true}),
                         [](const auto& info) { return std::string(info.param.Title); });

class CliDataOnFullTmpfs : public CliFaultFixture, public ::testing::WithParamInterface<bool> {};

// A rename needs no room on tmpfs, while the link of the fallback takes an inode: whatever the
// kernel does, each entry is renamed or left as it was, as its report says.
TEST_P(CliDataOnFullTmpfs, EachEntryIsRenamedOrLeftAsItsReportSays) {
    const bool byLink = GetParam();
    if (const std::string lack = MountNamespaceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    if (const std::string lack = byLink ? StraceLack() : ""; !lack.empty())
        GTEST_SKIP() << lack;
    const std::string seed = Root() + "seed/";
    std::filesystem::create_directory(seed);
    for (const TItem& item : RenameBatch)
        testing_support::WriteFile(seed + item.Name, BytesOf(item.Name));
    // Blocks first, then inodes; a copy of the full folder before and after the run.
    const std::string script =
        "d=$1 seed=$2 keep=$3; shift 3; "
        "mount -t tmpfs -o size=128k,nr_inodes=32 tmpfs \"$d\" || exit 97; "
        "cp -a \"$seed/.\" \"$d/\" && mkdir \"$d/fill\" || exit 97; "
        "dd if=/dev/zero of=\"$d/fill/blocks\" bs=4096 2>/dev/null; "
        "i=0; while touch \"$d/fill/$i\" 2>/dev/null; do i=$((i+1)); done; "
        "if dd if=/dev/zero of=\"$d/fill/blocks\" bs=1 count=1 oflag=append conv=notrunc "
        "2>/dev/null; then exit 98; fi; "
        "cp -a \"$d/.\" \"$keep/before\" || exit 97; "
        "\"$@\"; rc=$?; cp -a \"$d/.\" \"$keep/after\" || exit 97; exit $rc";
    std::vector<std::string> wrapper = InMountNamespace(script, {Data(), seed, Root()}, {});
    if (byLink) {
        const std::vector<std::string> traced =
            UnderStrace({"-e", "inject=renameat2:error=EINVAL"}, {});
        wrapper.insert(wrapper.end(), traced.begin(), traced.end());
    }
    std::vector<std::string> args{Data()};
    args.insert(args.end(), RenameBatchOperations.begin(), RenameBatchOperations.end());
    args.push_back("--apply");
    const TProcessResult result = RunCliUnder(wrapper, args);
    ASSERT_NE(result.ExitCode, 97) << "could not set up the tmpfs: " << result.Err;
    ASSERT_NE(result.ExitCode, 98) << "the tmpfs did not fill up";
    const std::vector<TRecord> records = ParseRecords(result.Out);
    ASSERT_EQ(records.size(), RenameBatch.size()) << result.Err;
    bool failed = false;
    for (const TRecord& record : records) {
        EXPECT_TRUE(record.State == "0" || record.Report == "Error while renaming")
            << record.Original << ": " << record.Report;
        failed = failed || record.State == "2";
    }
    EXPECT_EQ(result.ExitCode, failed ? 1 : 0) << result.Err;
    const TFolderState before = FolderState(Root() + "before");
    EXPECT_EQ(before.count("fill/blocks"), 1u);
    ExpectOnlyReportedChanges(before, FolderState(Root() + "after"), records);
}

INSTANTIATE_TEST_SUITE_P(Renames, CliDataOnFullTmpfs, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ByLink" : "ByRename");
});

} // namespace
} // namespace cli_test
