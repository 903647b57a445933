// Each record also tells the name its file had on disk when the run began (before): after an
// apply the old name of every file moved, else the name on disk, in the lines and in the JSON
// alike, byte for byte; and the manual's script gives a folder back from a saved JSON output.

#include "cli/BeforeFixture.h"
#include "cli/JsonRecords.h"

#include <fstream>
#include <sstream>

namespace cli_test {
namespace {

enum class Format { Plain, Json };

struct BeforeMode {
    const char* title;
    Format format;
    bool caseBlind; // the case-only rename goes through a temporary name
};

const BeforeMode BeforeModes[] = {
    {"Plain", Format::Plain, false},
    {"Json", Format::Json, false},
    {"PlainCaseBlind", Format::Plain, true},
    {"JsonCaseBlind", Format::Json, true},
};

class CliBefore : public BeforeFixture, public ::testing::WithParamInterface<BeforeMode> {
protected:
    std::vector<Record> runBatch(std::vector<std::string> args, int exitCode) {
        if (GetParam().format == Format::Json)
            args.emplace_back("--json");
        const ProcessResult result =
            runCliUnder(GetParam().caseBlind ? caseBlind({}) : std::vector<std::string>{}, args);
        EXPECT_EQ(result.exitCode, exitCode) << result.err;
        return GetParam().format == Format::Json ? parseJsonRecords(result.out)
                                                 : parseRecords(result.out);
    }

    // The record's before as a path relative to the data folder.
    std::string relativeBefore(const Record& record) const {
        Record before = record;
        before.original = record.before;
        return relativePath(before);
    }
};

TEST_P(CliBefore, AfterAnApplyEachRecordTellsTheNameItsFileHadBefore) {
    makeBatch();
    const FolderState start = folderState(data());
    const std::vector<Record> records = runBatch(batchArgs(), 1);

    std::map<std::string, const Record*> byBefore;
    for (const Record& record : records)
        EXPECT_TRUE(byBefore.emplace(relativeBefore(record), &record).second) << record.before;
    ASSERT_EQ(byBefore.size(), batchFiles().size());
    for (const BatchFile& file : batchFiles()) {
        SCOPED_TRACE(file.start);
        const auto found = byBefore.find(file.start);
        ASSERT_NE(found, byBefore.end());
        const Record& record = *found->second;
        EXPECT_EQ(record.report, file.report);
        EXPECT_EQ(relativePath(record), file.after);
        // The file now under the record's name is the one that was under its before.
        const FolderState now = folderState(data());
        ASSERT_EQ(now.count(file.after), 1u) << ::testing::PrintToString(now);
        EXPECT_EQ(now.at(file.after), start.at(file.start));
    }
}

TEST_P(CliBefore, WithoutApplyBeforeIsTheNameOnDisk) {
    makeBatch();
    const FolderState start = folderState(data());
    const std::vector<Record> records = runBatch(batchArgs({}), 0);
    ASSERT_EQ(records.size(), batchFiles().size());
    int proposed = 0;
    for (const Record& record : records) {
        EXPECT_EQ(record.before, record.original);
        proposed += record.name != record.original;
    }
    EXPECT_GT(proposed, 0) << "the batch proposes no new names";
    EXPECT_EQ(folderState(data()), start);
}

INSTANTIATE_TEST_SUITE_P(Modes, CliBefore, ::testing::ValuesIn(BeforeModes),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- The manual's script that undoes a run from its saved JSON output.

// The text of the manual's element with the id, its HTML entities undone.
std::string manualScript(const std::string& id) {
    std::ifstream manual(std::string(MORWICK_SOURCE_DIR) + "/docs/manual/cli.html");
    std::stringstream text;
    text << manual.rdbuf();
    const std::string html = text.str();
    const std::string open = "<pre id=\"" + id + "\">";
    const std::size_t start = html.find(open);
    if (start == std::string::npos)
        return {};
    const std::size_t end = html.find("</pre>", start);
    std::string script = html.substr(start + open.size(), end - start - open.size());
    for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&amp;", "&"}}) {
        for (std::size_t at = script.find(entity); at != std::string::npos;
             at = script.find(entity, at + character.size()))
            script.replace(at, entity.size(), character);
    }
    return script;
}

struct UndoMode {
    const char* title;
    bool caseBlind;
    // strace options of faults in the apply, none for a run without strace
    std::vector<std::string> faults;
};

const UndoMode UndoModes[] = {
    {"Plain", false, {}},
    {"CaseBlind", true, {}},
    // The case-only rename's second move and its way back fail: the file stays under its
    // temporary name, and the script gives it its old name back too.
    {"LeftUnderTemporaryName", true, {"-e", "inject=renameat2:error=EIO:when=2..3"}},
};

class CliUndoScript : public BeforeFixture, public ::testing::WithParamInterface<UndoMode> {};

TEST_P(CliUndoScript, GivesBackTheStartingFolderExactly) {
    const UndoMode& mode = GetParam();
    if (const std::string lack = mode.faults.empty() ? "" : straceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    const std::string script = manualScript("undo-script");
    ASSERT_NE(script.find("os.link"), std::string::npos) << "no undo script in the manual";
    makeBatch();
    const FolderState start = folderState(data());

    std::vector<std::string> wrapper;
    if (!mode.faults.empty()) {
        wrapper = mode.faults;
        const std::vector<std::string> shim = caseBlindUnderStrace();
        wrapper.insert(wrapper.end(), shim.begin(), shim.end());
        wrapper = underStrace(wrapper, {});
    } else if (mode.caseBlind) {
        wrapper = caseBlind({});
    }
    const ProcessResult applied = runCliUnder(wrapper, batchArgs({"--apply", "--json"}));
    ASSERT_EQ(applied.exitCode, 1) << applied.err;
    ASSERT_NE(folderState(data()), start) << "the apply renamed nothing";
    if (!mode.faults.empty()) {
        ASSERT_NE(tempMarked(folderState(data())).count("a/song.mp3" + std::string(TempMark)), 0u)
            << applied.out;
        // Its record holds the temporary name as the name on disk, and the old one as before.
        int underTemporary = 0;
        for (const Record& record : parseJsonRecords(applied.out)) {
            if (tempMarked(record.original) == record.original)
                continue;
            ++underTemporary;
            EXPECT_EQ(tempMarked(record.original), "song.mp3" + std::string(TempMark));
            EXPECT_EQ(record.before, "song.mp3");
            EXPECT_EQ(record.report, "Error while renaming");
        }
        EXPECT_EQ(underTemporary, 1) << applied.out;
    }

    const std::string saved = root() + "renamed.json";
    const std::string scriptFile = root() + "undo-run.py";
    testing_support::writeFile(saved, applied.out);
    testing_support::writeFile(scriptFile, script);
    const ProcessResult undone = runGuarded({"python3", scriptFile, saved});
    EXPECT_EQ(undone.exitCode, 0) << undone.err;
    EXPECT_EQ(folderState(data()), start);
}

// A name taken since the run is never replaced: that file stays where it is, the others go back.
class CliUndoScriptTaken : public BeforeFixture {};

TEST_F(CliUndoScriptTaken, LeavesAFileWhoseOldNameIsTakenWhereItIs) {
    const std::string script = manualScript("undo-script");
    ASSERT_FALSE(script.empty());
    makeItems({{"a.txt"}, {"b.txt"}});
    const ProcessResult applied =
        runCliGuarded({data(), "--part", "whole", "--case", "upper", "--apply", "--json"});
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    testing_support::writeFile(data() + "a.txt", "newcomer");

    const std::string saved = root() + "renamed.json";
    const std::string scriptFile = root() + "undo-run.py";
    testing_support::writeFile(saved, applied.out);
    testing_support::writeFile(scriptFile, script);
    const ProcessResult undone = runGuarded({"python3", scriptFile, saved});
    EXPECT_EQ(undone.exitCode, 1);
    EXPECT_NE(undone.err.find("A.TXT"), std::string::npos) << undone.err;
    EXPECT_EQ(folderState(data()), (FolderState{{"A.TXT", fileDescription(bytesOf("a.txt"))},
                                                {"a.txt", fileDescription("newcomer")},
                                                {"b.txt", fileDescription(bytesOf("b.txt"))}}));
}

INSTANTIATE_TEST_SUITE_P(Modes, CliUndoScript, ::testing::ValuesIn(UndoModes),
                         [](const auto& info) { return std::string(info.param.title); });

} // namespace
} // namespace cli_test
