// --plan: the list of an earlier run, JSON or NUL-ended, applied exactly as it stands (edited or
// not), journalled as any apply; a malformed plan or a file that is gone renames nothing.

#include "cli/CliFixture.h"
#include "cli/FolderState.h"

namespace cli_test {
namespace {

// Names an apply may give: no control characters, quotes or backslashes, but bytes that are
// not UTF-8, characters above U+FFFF and C1 controls.
const std::vector<std::string> Names = {
    "lone \xff\xfe bytes.txt",
    "latin1 \xe9t\xe9.txt",
    "cut \xe2\x82.txt",
    "surrogate \xed\xb2\x80.txt",
    "fine \xc3\xa9 \xe2\x98\x83 \xf0\x9d\x84\x9e.txt",
    "c1 \xc2\x9b.txt",
    "plain.txt",
};

class CliPlan : public CliFixture {
protected:
    CliPlan() {
        for (const std::string& name : Names)
            make("in/" + name, name);
    }
    std::string folder() const { return data() + "in/"; }
    std::string planFile() const { return data() + "plan"; }
    void save(const std::string& text) { testing_support::writeFile(planFile(), text); }
    // The preview of an insert before every name.
    std::string preview(const char* output) {
        const ProcessResult result =
            run({folder(), "--part", "whole", "--insert", "new ", "0", output});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
    std::set<std::string> renamedNames() const {
        std::set<std::string> names;
        for (const std::string& name : Names)
            names.insert("new " + name);
        return names;
    }
    std::size_t batchCount() { return lines(run({"--batches"}).out).size(); }
};

TEST_F(CliPlan, AppliesTheJsonPreviewByteForByteAndJournalsIt) {
    save(preview("--json"));
    const ProcessResult result = run({"--plan", planFile()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(folder()), renamedNames());
    const std::vector<Record> records = parseRecords(result.out);
    ASSERT_EQ(records.size(), Names.size());
    for (const Record& record : records) {
        EXPECT_EQ(record.report, "Renamed successfully");
        EXPECT_EQ(record.original, "new " + record.before);
    }
    EXPECT_EQ(batchCount(), 1u);
    // Journalled as any apply: the undo gives the old names back.
    ASSERT_EQ(run({"--undo"}).exitCode, 0);
    EXPECT_EQ(namesIn(folder()), std::set<std::string>(Names.begin(), Names.end()));
}

// Every name the writers escape is found again: a wrong byte in a folder or an original would
// be a file that is not there, a usage error.
TEST_F(CliPlan, FindsEveryOriginalTheOutputsWrite) {
    const std::string awkward = "dir \xff\"\t\\ \xc2\x9b/";
    const std::vector<std::string> originals = {
        "q\"uote",      "back\\slash", "tab\tand\nline",   "cr\r",    "ctl\x01\x1f\x7f", "\xff\xfe",
        "\xed\xb2\x80", "\xe2\x82",    "\xf0\x9d\x84\x9e", "\\udcff", "\xc2\x85",
    };
    for (const std::string& name : originals)
        make(awkward + name);
    for (const char* output : {"--json", "--null"}) {
        SCOPED_TRACE(output);
        const ProcessResult listed = run({data() + awkward, output});
        ASSERT_EQ(listed.exitCode, 0) << listed.err;
        save(listed.out);
        const FolderState before = folderState(data());
        const ProcessResult result = run({"--plan", planFile()});
        // 1: the apply refuses the control characters and quotes of the names, kept or not.
        ASSERT_EQ(result.exitCode, 1) << result.err << result.out;
        const std::map<std::string, Record> records = recordsByOriginal(result.out);
        ASSERT_EQ(records.size(), originals.size());
        for (const std::string& name : originals) {
            ASSERT_EQ(records.count(name), 1u) << name;
            EXPECT_EQ(records.at(name).folder, data() + awkward);
            const std::string& report = records.at(name).report;
            EXPECT_TRUE(report == "No changes were made" || report == "Unallowed characters")
                << report;
        }
        EXPECT_EQ(folderState(data()), before);
    }
}

// Each byte a name may hold, alone and beside the first byte of a UTF-8 sequence.
TEST_F(CliPlan, FindsTheNameOfEachByte) {
    std::set<std::string> originals;
    for (int b = 1; b < 256; ++b) {
        if (b == '/' || b == '.')
            continue;
        const char byte = static_cast<char>(b);
        originals.insert(std::string(1, byte));
        originals.insert(std::string("\xc2") + byte);
        originals.insert(std::string("\xf0\x9f") + byte);
    }
    for (const std::string& name : originals)
        make("bytes/" + name);
    const ProcessResult listed = run({data() + "bytes/", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    save(listed.out);
    const ProcessResult result = run({"--plan", planFile(), "--check"});
    ASSERT_LE(result.exitCode, 1) << result.err;
    std::set<std::string> found;
    for (const Record& record : parseRecords(result.out))
        found.insert(record.original);
    EXPECT_EQ(found, originals);
}

TEST_F(CliPlan, AppliesTheNullPreviewFromStandardInput) {
    ProcessOptions input;
    input.input = preview("--null");
    const ProcessResult result = run({"--plan", "-", "--json"}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(namesIn(folder()), renamedNames());
}

// Edited in Python, whose json writes every character above U+007F as an escape: a pair for
// one above U+FFFF, \udcXX for a byte that is not UTF-8.
constexpr const char* EditPlan = R"(
import json, sys
plan = json.load(sys.stdin)
kept = [entry for entry in plan if entry['original'] != 'plain.txt']
for entry in kept:
    if entry['original'].startswith('lone'):
        entry['name'] = b'edited \xff \xe2\x98\x83 \xf0\x9f\x98\x80 \xc2\x85.txt'.decode('utf-8', 'surrogateescape')
    elif entry['original'].startswith('latin1'):
        entry['name'] = entry['original']
json.dump(kept, sys.stdout, ensure_ascii=True, indent=2)
)";

TEST_F(CliPlan, AppliesAnEditedPlanExactlyAsEdited) {
    ProcessOptions input;
    input.input = preview("--json");
    const ProcessResult edited = runProgram("python3", {"-c", EditPlan}, input);
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    ASSERT_NE(edited.out.find("\\ud83d\\ude00"), std::string::npos) << edited.out;
    save(edited.out);
    const ProcessResult result = run({"--plan", planFile()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::set<std::string> expected = renamedNames();
    expected.erase("new lone \xff\xfe bytes.txt");
    expected.insert("edited \xff \xe2\x98\x83 \xf0\x9f\x98\x80 \xc2\x85.txt");
    expected.erase("new latin1 \xe9t\xe9.txt");
    expected.insert("latin1 \xe9t\xe9.txt");
    expected.erase("new plain.txt");
    expected.insert("plain.txt"); // left out of the plan: left alone
    EXPECT_EQ(namesIn(folder()), expected);
    EXPECT_EQ(parseRecords(result.out).size(), Names.size() - 1);
}

TEST_F(CliPlan, WithCheckRenamesNothingAndTellsWhatTheApplyWould) {
    save(preview("--json"));
    const FolderState before = folderState(folder());
    const ProcessResult result = run({"--plan", planFile(), "--check"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folderState(folder()), before);
    for (const Record& record : parseRecords(result.out))
        EXPECT_EQ(record.report, "Will be renamed");
    EXPECT_EQ(batchCount(), 0u);
}

// A swap of two names goes through only with --resolve, as with --apply.
TEST_F(CliPlan, ResolvesASwapWithResolve) {
    const std::string f = folder();
    const std::string swap = "[{\"folder\":\"" + f +
                             "\",\"original\":\"plain.txt\",\"name\":\"c1 \\u009b.txt\"},"
                             "{\"folder\":\"" +
                             f + "\",\"original\":\"c1 \\u009b.txt\",\"name\":\"plain.txt\"}]";
    save(swap);
    const ProcessResult plain = run({"--plan", planFile()});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(testing_support::readFile(f + "plain.txt"), "plain.txt");
    const ProcessResult resolved = run({"--plan", planFile(), "--resolve"});
    ASSERT_EQ(resolved.exitCode, 0) << resolved.err;
    EXPECT_EQ(testing_support::readFile(f + "plain.txt"), "c1 \xc2\x9b.txt");
    EXPECT_EQ(testing_support::readFile(f + "c1 \xc2\x9b.txt"), "plain.txt");
}

struct BadPlan {
    const char* title;
    std::string plan; // @F@ stands for the folder of the files, @E@ for a good first entry
    std::string named;
};

const BadPlan BadPlans[] = {
    {"NotAList", "{\"folder\":\"@F@\"}", "expected '['"},
    {"ListNotClosed", "[@E@", "',' or ']'"},
    {"TrailingComma", "[@E@,]", "'{'"},
    {"TextAfterTheList", "[@E@] x", "text after the end"},
    {"KeyMissing", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\"}]", "\"name\""},
    {"NameNotAString", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":5}]",
     "not a string"},
    {"KeyTwice",
     "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\",\"name\":\"b\"}]",
     "twice"},
    {"UnknownEscape", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\\q\"}]",
     "\\q"},
    {"ShortUnicodeEscape",
     "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\\u12\"}]", "four hex"},
    {"LoneHighSurrogate",
     "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\\ud83d.txt\"}]",
     "high surrogate"},
    {"LowSurrogateOfNoByte",
     "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\\udc41.txt\"}]",
     "low surrogate"},
    {"RawLineFeedInAString",
     "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\nb\"}]",
     "control character"},
    {"StringNotClosed", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a",
     "closing quote"},
    {"NameWithSlash", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a/b\"}]",
     "holds a '/'"},
    {"NameEmpty", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"\"}]",
     "is empty"},
    {"NameDotDot", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"..\"}]",
     "is '..'"},
    {"NameWithNul", "[@E@,{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"a\\u0000\"}]",
     "NUL"},
    {"FolderRelative", "[@E@,{\"folder\":\"in/\",\"original\":\"plain.txt\",\"name\":\"a\"}]",
     "folder"},
    {"SameFileTwice", "[@E@,@E@]", "already in the plan"},
    {"OriginalGone", "[@E@,{\"folder\":\"@F@\",\"original\":\"gone.txt\",\"name\":\"a\"}]",
     "gone.txt': cannot find the original: no such file or folder"},
    {"OriginalIsAFolder", "[@E@,{\"folder\":\"@F@../\",\"original\":\"in\",\"name\":\"a\"}]",
     "the original is a folder"},
    {"NullFieldsNotInSevens", std::string("@F@\0plain.txt\0a\0", 16), "not a multiple of seven"},
    {"NullFieldOpen",
     std::string("@F@\0plain.txt\0a\0"
                 "1\0r\0"
                 "0\0plain.txt",
                 30),
     "NUL byte"},
};

void PrintTo(const BadPlan& c, std::ostream* out) {
    *out << c.title;
}

class CliBadPlan : public CliPlan, public ::testing::WithParamInterface<BadPlan> {};

TEST_P(CliBadPlan, IsAUsageErrorAndRenamesNothing) {
    const std::string good =
        "{\"folder\":\"@F@\",\"original\":\"plain.txt\",\"name\":\"renamed.txt\",\"size\":9}";
    std::string plan = GetParam().plan;
    for (std::size_t at; (at = plan.find("@E@")) != std::string::npos;)
        plan.replace(at, 3, good);
    for (std::size_t at; (at = plan.find("@F@")) != std::string::npos;)
        plan.replace(at, 3, folder());
    save(plan);
    const FolderState before = folderState(data());
    const ProcessResult result = run({"--plan", planFile()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> errLines = lines(result.err);
    ASSERT_EQ(errLines.size(), 1u) << result.err;
    EXPECT_TRUE(errLines[0].starts_with("morwick-cli: ")) << errLines[0];
    EXPECT_NE(errLines[0].find(GetParam().named), std::string::npos) << errLines[0];
    EXPECT_EQ(folderState(data()), before);
    EXPECT_EQ(batchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(plans, CliBadPlan, ::testing::ValuesIn(BadPlans),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(CliPlan, APlanThatCannotBeOpenedIsAUsageError) {
    const ProcessResult result = run({"--plan", data() + "missing.json"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("cannot open the plan"), std::string::npos) << result.err;
}

TEST_F(CliPlan, AnEmptyListRenamesNothing) {
    for (const char* empty : {"[]", " [ ]\n", ""}) {
        save(empty);
        const ProcessResult result = run({"--plan", planFile()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(namesIn(folder()), std::set<std::string>(Names.begin(), Names.end()));
}

} // namespace
} // namespace cli_test
