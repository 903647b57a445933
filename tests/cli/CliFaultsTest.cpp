// morwick-cli under real faults: a file system without RENAME_NOREPLACE (strace makes every
// renameat2 fail with EINVAL), one without hard links either (linkat failing too), a read-only
// mount (EROFS), a folder the user may not write
// (EACCES) and a full tmpfs (ENOSPC). Whatever fails, no file is lost, replaced or left under
// another name than the output tells.

#include "cli/CliFaultFixture.h"

#include <algorithm>
#include <cerrno>

namespace cli_test {
namespace {

struct ApplyCase {
    const char* title;
    std::vector<Item> items;
    std::vector<std::string> listed; // added one by one in this order; none: the data folder
    std::vector<std::string> operations;
};

const ApplyCase ApplyCases[] = {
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

void PrintTo(const ApplyCase& test, std::ostream* out) {
    *out << test.title;
}

class CliFaultRun : public CliFaultFixture {
protected:
    std::vector<std::string> applyArgs(const ApplyCase& test) const {
        std::vector<std::string> args;
        for (const std::string& name : test.listed)
            args.push_back(data() + name);
        if (test.listed.empty())
            args.push_back(data());
        args.insert(args.end(), test.operations.begin(), test.operations.end());
        args.emplace_back("--apply");
        return args;
    }
};

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> theLines = lines(text);
    std::sort(theLines.begin(), theLines.end());
    return theLines;
}

std::string caseName(const ::testing::TestParamInfo<ApplyCase>& info) {
    return info.param.title;
}

int renamedCount(const std::vector<Record>& records) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [](const Record& record) {
        return record.report == "Renamed successfully";
    }));
}

// ---- EINVAL: no RENAME_NOREPLACE, every rename through link and unlink.

class CliNoReplaceMissing : public CliFaultRun, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(CliNoReplaceMissing, RenamesByLinkWithTheResultsOfARealRename) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const ApplyCase& test = GetParam();
    makeItems(test.items);
    const FolderState before = folderState(data());
    const ProcessResult reference = runCliGuarded(applyArgs(test));
    const FolderState referenceAfter = folderState(data());
    ASSERT_FALSE(reference.out.empty()) << reference.err;

    remakeItems(test.items);
    ASSERT_EQ(folderState(data()), before);
    const std::string traceFile = root() + "trace";
    const ProcessResult injected =
        runCliUnder(underStrace({"-e", "trace=renameat2,linkat", "-e", "signal=none", "-e",
                                 "inject=renameat2:error=EINVAL"},
                                {}, traceFile),
                    applyArgs(test));
    const std::string trace = testing_support::readFile(traceFile);
    // The first rename found the flag lacking, which the batch remembered; every rename was
    // done by link instead.
    EXPECT_EQ(occurrences(trace, "renameat2("), 1) << trace;
    EXPECT_EQ(occurrences(trace, "(INJECTED)"), 1) << trace;
    const std::vector<Record> records = parseRecords(injected.out);
    EXPECT_GE(occurrences(trace, "linkat("), renamedCount(records)) << trace;

    EXPECT_EQ(injected.exitCode, reference.exitCode) << injected.err;
    // The same records; the order is the listing's, which two folders need not share.
    EXPECT_EQ(sortedLines(injected.out), sortedLines(reference.out));
    const FolderState after = folderState(data());
    EXPECT_EQ(after, referenceAfter);
    expectOnlyReportedChanges(before, after, records);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliNoReplaceMissing, ::testing::ValuesIn(ApplyCases), caseName);

// ---- No RENAME_NOREPLACE and no hard links (FAT and exFAT through FUSE, network mounts):
// every rename a checked plain rename, whatever the two calls answer.

struct Lack {
    const char* name;
    int error;
};

// What renameat2 answers where the flag is lacking, and linkat where hard links are.
void PrintTo(const Lack& lack, std::ostream* out) {
    *out << lack.name;
}

const Lack NoReplaceLacks[] = {{"EINVAL", EINVAL}, {"ENOSYS", ENOSYS}, {"ENOTSUP", ENOTSUP}};
const Lack LinkLacks[] = {
    {"EPERM", EPERM}, {"EOPNOTSUPP", EOPNOTSUPP}, {"ENOSYS", ENOSYS}, {"EXDEV", EXDEV}};

// Plain renames, a chain whose first link meets the file it follows, a case-only change and a
// taken target; the first rename tried is refused.
const ApplyCase MixedWays = {
    "MixedWays",
    {{"a1.txt"}, {"a2.txt"}, {"t_x.mp3"}, {"song.mp3"}, {"b_c.txt"}, {"b-c.txt"}},
    {"a1.txt", "a2.txt", "t_x.mp3", "song.mp3", "b_c.txt", "b-c.txt"},
    {"--replace", "_", "-", "--replace", "2", "3", "--replace", "1", "2", "--replace", "song",
     "SONG"}};

class CliLinksMissing : public CliFaultRun,
                        public ::testing::WithParamInterface<std::tuple<ApplyCase, Lack, Lack>> {};

TEST_P(CliLinksMissing, RenamesByCheckedRenameWithTheResultsOfARealRename) {
    if (const std::string lack = straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const auto& [test, noReplace, links] = GetParam();
    makeItems(test.items);
    const FolderState before = folderState(data());
    const ProcessResult reference = runCliGuarded(applyArgs(test));
    const FolderState referenceAfter = folderState(data());
    ASSERT_FALSE(reference.out.empty()) << reference.err;

    remakeItems(test.items);
    const std::string traceFile = root() + "trace";
    const ProcessResult injected =
        runCliUnder(underStrace({"-e", "trace=renameat2,linkat,renameat", "-e", "signal=none", "-e",
                                 "inject=renameat2:error=" + std::to_string(noReplace.error), "-e",
                                 "inject=linkat:error=" + std::to_string(links.error)},
                                {}, traceFile),
                    applyArgs(test));
    const std::string trace = testing_support::readFile(traceFile);
    const std::vector<Record> records = parseRecords(injected.out);
    // Each way tried once for the batch, then one plain rename for each file renamed; a taken
    // target is refused before it.
    EXPECT_EQ(occurrences(trace, "renameat2("), 1) << trace;
    EXPECT_EQ(occurrences(trace, "linkat("), 1) << trace;
    EXPECT_EQ(occurrences(trace, "(INJECTED)"), 2) << trace;
    EXPECT_EQ(occurrences(trace, "renameat("), renamedCount(records)) << trace;

    EXPECT_EQ(injected.exitCode, reference.exitCode) << injected.err;
    EXPECT_EQ(sortedLines(injected.out), sortedLines(reference.out));
    const FolderState after = folderState(data());
    EXPECT_EQ(after, referenceAfter);
    expectOnlyReportedChanges(before, after, records);
}

std::string lackingName(const ::testing::TestParamInfo<std::tuple<ApplyCase, Lack, Lack>>& info) {
    const auto& [test, noReplace, links] = info.param;
    return std::string(test.title) + "_" + noReplace.name + "_" + links.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, CliLinksMissing,
                         ::testing::Combine(::testing::Values(MixedWays),
                                            ::testing::ValuesIn(NoReplaceLacks),
                                            ::testing::ValuesIn(LinkLacks)),
                         lackingName);
// The answers of FAT and exFAT through FUSE, for every case.
INSTANTIATE_TEST_SUITE_P(Cases, CliLinksMissing,
                         ::testing::Combine(::testing::ValuesIn(ApplyCases),
                                            ::testing::Values(NoReplaceLacks[0]),
                                            ::testing::Values(LinkLacks[0])),
                         lackingName);

// ---- EROFS and EACCES: every rename refused.

enum class Denial {
    ReadOnlyMount,
    NoWriteRight, // a folder of root's, user 65534
    StickyFolder, // anyone may write, only the owner (root) take a name away
};

struct DenialMode {
    const char* title;
    Denial denial;
    bool byLink; // and without RENAME_NOREPLACE
};

const DenialMode DenialModes[] = {
    {"ReadOnlyMount", Denial::ReadOnlyMount, false},
    {"ReadOnlyMountByLink", Denial::ReadOnlyMount, true},
    {"NoWriteRight", Denial::NoWriteRight, false},
    {"NoWriteRightByLink", Denial::NoWriteRight, true},
    {"StickyFolder", Denial::StickyFolder, false},
    {"StickyFolderByLink", Denial::StickyFolder, true},
};

void PrintTo(const DenialMode& mode, std::ostream* out) {
    *out << mode.title;
}

class CliWriteDenied : public CliFaultRun,
                       public ::testing::WithParamInterface<std::tuple<ApplyCase, DenialMode>> {
protected:
    // The tool running where it may not write, or the message of what the machine lacks.
    std::string wrapper(const DenialMode& mode, std::vector<std::string>& theWrapper) {
        if (mode.byLink) {
            if (std::string lack = straceLack(); !lack.empty())
                return lack;
        }
        if (mode.denial == Denial::ReadOnlyMount) {
            if (std::string lack = mountNamespaceLack(); !lack.empty())
                return lack;
            theWrapper = inMountNamespace("mount --bind \"$1\" \"$1\" && "
                                          "mount -o remount,ro,bind \"$1\" \"$1\" && shift && "
                                          "exec \"$@\"",
                                          {data()}, {});
        } else {
            if (std::string lack = nobodyLack(); !lack.empty())
                return lack;
            // The user may read and list everything (whatever the umask), and write nothing.
            namespace fs = std::filesystem;
            fs::permissions(root(), fs::perms(0755));
            for (const fs::directory_entry& item : fs::recursive_directory_iterator(root())) {
                if (item.is_symlink())
                    continue;
                fs::permissions(item.path(),
                                item.is_directory() ? fs::perms(0755) : fs::perms(0644));
            }
            if (mode.denial == Denial::StickyFolder) {
                // Files the user may write, so that the kernel lets it link them.
                fs::permissions(data(), fs::perms(01777));
                for (const fs::directory_entry& item : fs::directory_iterator(data()))
                    if (!item.is_symlink() && !item.is_directory())
                        fs::permissions(item.path(), fs::perms(0666));
            }
            theWrapper = asNobody({});
        }
        if (mode.byLink) {
            const std::vector<std::string> traced =
                underStrace({"-e", "inject=renameat2:error=EINVAL"}, {});
            theWrapper.insert(theWrapper.end(), traced.begin(), traced.end());
        }
        return "";
    }
};

TEST_P(CliWriteDenied, EveryRenameIsReportedAsFailedAndNothingChanges) {
    const auto& [test, mode] = GetParam();
    makeItems(test.items);
    std::vector<std::string> theWrapper;
    if (const std::string lack = wrapper(mode, theWrapper); !lack.empty())
        GTEST_SKIP() << lack;
    const FolderState before = folderState(data());
    const ProcessResult result = runCliUnder(theWrapper, applyArgs(test));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(folderState(data()), before);
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_FALSE(records.empty()) << result.err;
    int refused = 0;
    for (const Record& record : records) {
        SCOPED_TRACE(record.original + " -> " + record.name);
        if (record.name == record.original) {
            EXPECT_EQ(record.report, "No changes were made");
            continue;
        }
        ++refused;
        EXPECT_EQ(record.state, "2");
        EXPECT_TRUE(record.report == "Error while renaming" ||
                    record.report == "File allready exists")
            << record.report;
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliWriteDenied,
                         ::testing::Combine(::testing::ValuesIn(ApplyCases),
                                            ::testing::ValuesIn(DenialModes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).title) + "_" +
                                    std::get<1>(info.param).title;
                         });

// ---- ENOSPC: the list written to a full device; renames on a full tmpfs.

const std::vector<Item> RenameBatch = {{"a_b.txt"}, {"song.mp3"}, {"c_d.ogg"}, {"tune.mp3"}};
const std::vector<std::string> RenameBatchOperations = {"--part", "whole",  "--replace", "_",
                                                        "-",      "--case", "upper"};

struct FullOutput {
    const char* title;
    bool onTmpfs; // else /dev/full
    bool json;
};

void PrintTo(const FullOutput& test, std::ostream* out) {
    *out << test.title;
}

class CliOutputFull : public CliFaultFixture, public ::testing::WithParamInterface<FullOutput> {};

// The renames are done before the list is written: they stay done, and the failed write is
// told by the exit status and a message.
TEST_P(CliOutputFull, TheRenamesStayDoneAndTheToolSaysTheListIsNotWritten) {
    const FullOutput& test = GetParam();
    std::vector<std::string> wrapper{"sh", "-c", "exec \"$@\" >/dev/full", "sh"};
    if (test.onTmpfs) {
        if (const std::string lack = mountNamespaceLack(); !lack.empty())
            GTEST_SKIP() << lack;
        std::filesystem::create_directory(root() + "full");
        // The output file exists before the blocks are used up, so only its writes fail.
        wrapper = inMountNamespace(
            "d=$1; shift; mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 97; : >\"$d/out\"; "
            "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null; "
            "if dd if=/dev/zero of=\"$d/out\" bs=1 count=1 2>/dev/null; then exit 98; fi; "
            "exec \"$@\" >\"$d/out\"",
            {root() + "full"}, {});
    }
    std::vector<std::string> args{data()};
    args.insert(args.end(), RenameBatchOperations.begin(), RenameBatchOperations.end());
    args.emplace_back("--apply");
    if (test.json)
        args.emplace_back("--json");
    makeItems(RenameBatch);
    const ProcessResult reference = runCliGuarded(args);
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    const FolderState referenceAfter = folderState(data());

    remakeItems(RenameBatch);
    const ProcessResult result = runCliUnder(wrapper, args);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("morwick-cli: cannot write the list: "), std::string::npos)
        << result.err;
    EXPECT_EQ(folderState(data()), referenceAfter);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CliOutputFull,
                         ::testing::Values(FullOutput{"DevFull", false, false},
                                           FullOutput{"DevFullJson", false, true},
                                           FullOutput{"FullTmpfs", true, false},
                                           FullOutput{"FullTmpfsJson", true, true}),
                         [](const auto& info) { return std::string(info.param.title); });

class CliDataOnFullTmpfs : public CliFaultFixture, public ::testing::WithParamInterface<bool> {};

// A rename needs no room on tmpfs, while the link of the fallback takes an inode: whatever the
// kernel does, each entry is renamed or left as it was, as its report says.
TEST_P(CliDataOnFullTmpfs, EachEntryIsRenamedOrLeftAsItsReportSays) {
    const bool byLink = GetParam();
    if (const std::string lack = mountNamespaceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    if (const std::string lack = byLink ? straceLack() : ""; !lack.empty())
        GTEST_SKIP() << lack;
    const std::string seed = root() + "seed/";
    std::filesystem::create_directory(seed);
    for (const Item& item : RenameBatch)
        testing_support::writeFile(seed + item.name, bytesOf(item.name));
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
    std::vector<std::string> wrapper = inMountNamespace(script, {data(), seed, root()}, {});
    if (byLink) {
        const std::vector<std::string> traced =
            underStrace({"-e", "inject=renameat2:error=EINVAL"}, {});
        wrapper.insert(wrapper.end(), traced.begin(), traced.end());
    }
    std::vector<std::string> args{data()};
    args.insert(args.end(), RenameBatchOperations.begin(), RenameBatchOperations.end());
    args.emplace_back("--apply");
    const ProcessResult result = runCliUnder(wrapper, args);
    ASSERT_NE(result.exitCode, 97) << "could not set up the tmpfs: " << result.err;
    ASSERT_NE(result.exitCode, 98) << "the tmpfs did not fill up";
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), RenameBatch.size()) << result.err;
    bool failed = false;
    for (const Record& record : records) {
        EXPECT_TRUE(record.state == "0" || record.report == "Error while renaming")
            << record.original << ": " << record.report;
        failed = failed || record.state == "2";
    }
    EXPECT_EQ(result.exitCode, failed ? 1 : 0) << result.err;
    const FolderState before = folderState(root() + "before");
    EXPECT_EQ(before.count("fill/blocks"), 1u);
    expectOnlyReportedChanges(before, folderState(root() + "after"), records);
}

INSTANTIATE_TEST_SUITE_P(renames, CliDataOnFullTmpfs, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ByLink" : "ByRename");
});

} // namespace
} // namespace cli_test
