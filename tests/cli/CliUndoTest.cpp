// morwick-cli --undo and --batches for real: an applied batch taken back file by file, the
// records that tell it, the refusals (nothing to undo, a journal that cannot be written, a file
// that took an old name meanwhile), the journal's listing, and the notice of a batch cut short.

#include "cli/CliFaultFixture.h"
#include "cli/JsonRecords.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"

#include <filesystem>
#include <map>
#include <regex>
#include <sys/stat.h>

namespace cli_test {
namespace {

using morwick::journal::BatchSummary;

// Name -> inode of the files directly in folder.
std::map<std::string, ino_t> inodesIn(const std::string& folder) {
    std::map<std::string, ino_t> inodes;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        struct stat st;
        if (lstat(item.path().c_str(), &st) == 0)
            inodes[item.path().filename().string()] = st.st_ino;
    }
    return inodes;
}

class CliUndo : public CliFaultFixture {
protected:
    std::vector<BatchSummary> batches() const { return morwick::journal::listBatches(journal()); }

    // a.txt, b.txt, c.txt and keep.txt; the apply renames the first three.
    void applyThree() {
        makeItems({{"a.txt"}, {"b.txt"}, {"c.txt"}, {"keep.txt"}});
        m_before = folderState(data());
        m_inodes = inodesIn(data());
        const ProcessResult applied = run({data(), "--replace", "a", "x", "--replace", "b", "y",
                                           "--replace", "c", "z", "--apply"});
        ASSERT_EQ(applied.exitCode, 0) << applied.err;
        ASSERT_EQ(namesIn(data()), (std::set<std::string>{"keep.txt", "x.txt", "y.txt", "z.txt"}));
    }

    // The records after an undo of applyThree: each file back, the name it had as before.
    void expectAllBack(const std::vector<Record>& records) {
        const std::string folder = std::filesystem::canonical(data()).string() + "/";
        const std::map<std::string, std::string> moved = {
            {"a.txt", "x.txt"}, {"b.txt", "y.txt"}, {"c.txt", "z.txt"}};
        ASSERT_EQ(records.size(), moved.size());
        for (const Record& record : records) {
            ASSERT_EQ(moved.count(record.original), 1u) << record.original;
            EXPECT_EQ(record.folder, folder);
            EXPECT_EQ(record.name, record.original);
            EXPECT_EQ(record.before, moved.at(record.original));
            EXPECT_EQ(record.report, "Renamed back");
            EXPECT_EQ(record.state, "0");
            EXPECT_EQ(record.size, std::to_string(bytesOf(record.original).size()));
        }
        EXPECT_EQ(folderState(data()), m_before);
        EXPECT_EQ(inodesIn(data()), m_inodes);
    }

    FolderState m_before;
    std::map<std::string, ino_t> m_inodes;
};

TEST_F(CliUndo, TakesBackTheNewestBatchAndTellsEachFile) {
    applyThree();
    const ProcessResult undone = run({"--undo", "--summary"});
    ASSERT_EQ(undone.exitCode, 0) << undone.err;
    expectAllBack(parseRecords(undone.out));
    EXPECT_EQ(undone.err, "morwick-cli: 3 renamed, 0 unchanged, 0 failed, 0 left under a "
                          "temporary name\n");
    // Journalled as a batch of its own, which names the one it took back.
    const auto list = batches();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, morwick::journal::BatchKind::Undo);
    EXPECT_EQ(list[0].undoes, list[1].id);
    EXPECT_EQ(list[1].undoneBy, list[0].id);
}

TEST_F(CliUndo, WritesTheSameRecordsAsJson) {
    applyThree();
    const ProcessResult undone = run({"--undo", "--json"});
    ASSERT_EQ(undone.exitCode, 0) << undone.err;
    expectAllBack(parseJsonRecords(undone.out));
    EXPECT_EQ(undone.err, "");
}

// An id names the batch; one undone already is refused with the id of its undo.
TEST_F(CliUndo, TakesBackTheBatchOfAnIdOnce) {
    makeItems({{"a.txt"}, {"b.txt"}});
    ASSERT_EQ(run({data(), "--replace", "a", "x", "--apply"}).exitCode, 0);
    ASSERT_EQ(run({data(), "--replace", "b", "y", "--apply"}).exitCode, 0);
    const auto list = batches();
    ASSERT_EQ(list.size(), 2u);
    const std::string older = list[1].id;
    const ProcessResult undone = run({"--undo", older});
    ASSERT_EQ(undone.exitCode, 0) << undone.err;
    const std::vector<Record> records = parseRecords(undone.out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].original, "a.txt");
    EXPECT_EQ(records[0].before, "x.txt");
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a.txt", "y.txt"}));

    const ProcessResult again = run({"--undo=" + older});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.err, "morwick-cli: cannot undo: batch " + older +
                             " is undone already, by batch " + batches()[0].id + "\n");
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"a.txt", "y.txt"}));
}

struct NothingCase {
    const char* title;
    bool journalIsFile; // a file where the journal folder should be
    std::vector<std::string> args;
    std::string reason;
};

const NothingCase NothingCases[] = {
    {"EmptyJournal", false, {"--undo"}, "no applied batch to undo"},
    {"UnknownId",
     false,
     {"--undo", "20200101T000000.000000000Z"},
     "no batch 20200101T000000.000000000Z in the journal"},
    {"JournalIsAFile", true, {"--undo"}, "no applied batch to undo"},
};

class CliUndoNothing : public CliUndo, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(CliUndoNothing, SaysWhyAndEndsWithOne) {
    makeItems({{"a.txt"}});
    std::filesystem::create_directories(state());
    if (GetParam().journalIsFile)
        testing_support::writeFile(state() + "/journal", "not a folder");
    const FolderState before = folderState(data());
    const ProcessResult result = run(GetParam().args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "morwick-cli: cannot undo: " + GetParam().reason + "\n");
    EXPECT_EQ(folderState(data()), before);
}

INSTANTIATE_TEST_SUITE_P(undo, CliUndoNothing, ::testing::ValuesIn(NothingCases),
                         [](const auto& info) { return std::string(info.param.title); });

// A file that took an old name meanwhile is never replaced: its entry stays, the rest go back.
TEST_F(CliUndo, LeavesAFileWhoseOldNameIsTaken) {
    applyThree();
    testing_support::writeFile(data() + "b.txt", "the intruder's bytes");
    const ProcessResult undone = run({"--undo", "--json"});
    EXPECT_EQ(undone.exitCode, 1) << undone.err;
    EXPECT_EQ(testing_support::readFile(data() + "b.txt"), "the intruder's bytes");
    EXPECT_EQ(testing_support::readFile(data() + "y.txt"), bytesOf("b.txt"));
    EXPECT_EQ(namesIn(data()),
              (std::set<std::string>{"a.txt", "b.txt", "c.txt", "keep.txt", "y.txt"}));
    const std::map<std::string, Record> byOriginal = [&] {
        std::map<std::string, Record> records;
        for (const Record& record : parseJsonRecords(undone.out))
            records[record.original] = record;
        return records;
    }();
    ASSERT_EQ(byOriginal.size(), 3u);
    const Record& left = byOriginal.at("y.txt");
    EXPECT_EQ(left.report, "Not renamed back");
    EXPECT_EQ(left.state, "2");
    EXPECT_EQ(left.name, "b.txt");
    EXPECT_EQ(left.before, "y.txt");
    EXPECT_NE(undone.out.find("\"error\":\"File exists\""), std::string::npos) << undone.out;
    for (const char* back : {"a.txt", "c.txt"})
        EXPECT_EQ(byOriginal.at(back).report, "Renamed back") << back;
}

// The plain output names the reason on standard error, and the summary counts the file left.
TEST_F(CliUndo, TellsTheFileLeftOnStandardError) {
    applyThree();
    testing_support::writeFile(data() + "b.txt", "the intruder's bytes");
    const ProcessResult undone = run({"--undo", "--summary"});
    EXPECT_EQ(undone.exitCode, 1);
    const std::map<std::string, Record> records = recordsByOriginal(undone.out);
    ASSERT_EQ(records.count("y.txt"), 1u) << undone.out;
    EXPECT_EQ(records.at("y.txt").report, "Not renamed back");
    const std::string folder = std::filesystem::canonical(data()).string() + "/";
    EXPECT_EQ(undone.err, "morwick-cli: " + folder +
                              "y.txt: Not renamed back: File exists\n"
                              "morwick-cli: 2 renamed, 0 unchanged, 1 failed, 0 left under a "
                              "temporary name\n");
}

// The undo's own batch cannot be written: nothing is renamed, and the tool says why.
TEST_F(CliUndo, RefusesWhenTheJournalCannotBeWritten) {
    if (const std::string lack = mountNamespaceLack(); !lack.empty())
        GTEST_SKIP() << lack;
    applyThree();
    const FolderState applied = folderState(data());
    const ProcessResult result = runCliUnder(
        inMountNamespace("d=$1; shift; mount --bind \"$d\" \"$d\" && "
                         "mount -o remount,ro,bind \"$d\" \"$d\" || exit 97; exec \"$@\"",
                         {state()}, {}),
        {"--undo"});
    ASSERT_NE(result.exitCode, 97) << "could not set up the mount: " << result.err;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("morwick-cli: cannot undo: " + journal())) << result.err;
    EXPECT_TRUE(result.err.ends_with(": Read-only file system\n")) << result.err;
    EXPECT_EQ(folderState(data()), applied);
    EXPECT_EQ(batches().size(), 1u);
}

struct JournalUsage {
    const char* title;
    std::vector<std::string> args;
    std::string message;
};

const JournalUsage JournalUsages[] = {
    {"UndoWithPath", {"--undo", "ID", "@DATA@"}, "option '--undo' takes no PATH"},
    {"UndoWithOperation", {"--undo", "--find", "a"}, "option '--undo' takes no operation"},
    {"UndoWithApply", {"--undo", "--apply"}, "option '--undo' cannot be given with '--apply'"},
    {"UndoWithCheck", {"--check", "--undo"}, "option '--undo' cannot be given with '--check'"},
    {"UndoWithResolve",
     {"--undo", "--resolve"},
     "option '--undo' cannot be given with '--resolve'"},
    {"UndoTwice", {"--undo", "--undo"}, "option '--undo' given twice"},
    {"UndoWithEmptyId", {"--undo="}, "option '--undo' needs a batch id after '='"},
    {"UndoWithBatches",
     {"--batches", "--undo"},
     "options '--undo' and '--batches' cannot be given together"},
    {"BatchesWithPath", {"--batches", "@DATA@"}, "option '--batches' takes no PATH"},
    {"BatchesWithSummary",
     {"--batches", "--summary"},
     "option '--batches' cannot be given with '--summary'"},
    {"BatchesWithValue", {"--batches=1"}, "option '--batches' takes no value"},
    {"UndoWithPlan",
     {"--undo", "--plan", "p.json"},
     "option '--undo' cannot be given with '--plan'"},
    {"BatchesWithNull",
     {"--batches", "--null"},
     "option '--batches' cannot be given with '--null'"},
    {"BatchesWithChangedOnly",
     {"--changed-only", "--batches"},
     "option '--batches' cannot be given with '--changed-only'"},
};

class CliJournalUsage : public CliUndo, public ::testing::WithParamInterface<JournalUsage> {};

TEST_P(CliJournalUsage, ExitsWithTwoAndChangesNothing) {
    applyThree();
    const FolderState applied = folderState(data());
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args)
        if (arg == "@DATA@")
            arg = data();
    const ProcessResult result = run(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    const std::vector<std::string> errLines = lines(result.err);
    ASSERT_EQ(errLines.size(), 1u) << result.err;
    EXPECT_TRUE(errLines[0].starts_with("morwick-cli: " + GetParam().message)) << errLines[0];
    EXPECT_EQ(folderState(data()), applied);
    EXPECT_EQ(batches().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(undo, CliJournalUsage, ::testing::ValuesIn(JournalUsages),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- The listing.

// A batch of two renames in one folder begun by hand and never ended, as a kill leaves it.
std::string beginUnfinished(const std::string& journalFolder, const std::string& folder,
                            std::size_t renamed) {
    morwick::journal::BatchWriter writer;
    morwick::journal::BatchHeader header;
    header.program = "test";
    EXPECT_TRUE(writer.open(journalFolder, header)) << writer.error();
    EXPECT_TRUE(writer.begin({{folder, "p.txt", "q.txt", 1, 2}, {folder, "r.txt", "s.txt", 1, 3}}))
        << writer.error();
    for (std::size_t i = 0; i < renamed; ++i)
        writer.renamed(i);
    return writer.header().id;
}

TEST_F(CliUndo, ListsTheBatchesNewestFirst) {
    applyThree();
    ASSERT_EQ(run({"--undo"}).exitCode, 0);
    const std::string unfinished = beginUnfinished(journal(), data(), 1);
    const auto list = batches();
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(list[0].id, unfinished);
    const ProcessResult plain = run({"--batches"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    const std::vector<std::string> rows = lines(plain.out);
    ASSERT_EQ(rows.size(), 3u) << plain.out;
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    std::vector<std::string> times;
    for (const std::string& row : rows) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(row.substr(start, tab - start));
        fields.push_back(row.substr(start));
        ASSERT_EQ(fields.size(), 9u) << row;
        EXPECT_TRUE(std::regex_match(fields[1], iso)) << fields[1];
        times.push_back(fields[1]);
    }
    const std::string undoId = list[1].id, applyId = list[2].id;
    EXPECT_EQ(rows[0], unfinished + "\t" + times[0] + "\tapply\t1\t2\t1\t0\t-\tunfinished");
    EXPECT_EQ(rows[1], undoId + "\t" + times[1] + "\tundo\t1\t3\t3\t0\t-\tended");
    EXPECT_EQ(rows[2], applyId + "\t" + times[2] + "\tapply\t1\t3\t3\t0\t" + undoId + "\tended");
    // The time is the batch's own, in UTC.
    const std::time_t seconds = static_cast<std::time_t>(list[2].time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%SZ", &utc);
    EXPECT_EQ(times[2], expected);

    const ProcessResult json = run({"--batches", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out,
              "[\n{\"id\":\"" + unfinished + "\",\"time\":\"" + times[0] +
                  "\",\"kind\":\"apply\",\"folders\":1,\"entries\":2,\"renamed\":1,\"failed\":0,"
                  "\"undone\":null,\"ended\":false},\n{\"id\":\"" +
                  undoId + "\",\"time\":\"" + times[1] +
                  "\",\"kind\":\"undo\",\"folders\":1,\"entries\":3,\"renamed\":3,\"failed\":0,"
                  "\"undone\":null,\"ended\":true},\n{\"id\":\"" +
                  applyId + "\",\"time\":\"" + times[2] +
                  "\",\"kind\":\"apply\",\"folders\":1,\"entries\":3,\"renamed\":3,\"failed\":0,"
                  "\"undone\":\"" +
                  undoId + "\",\"ended\":true}\n]\n");
    // A real parser takes it.
    ProcessOptions input;
    input.input = json.out;
    const ProcessResult parsed = runProgram(
        "python3", {"-c", "import json,sys; print(len(json.load(sys.stdin)), file=sys.stdout)"},
        input);
    EXPECT_EQ(parsed.out, "3\n") << parsed.err;
}

TEST_F(CliUndo, ListsAnEmptyJournal) {
    for (const bool json : {false, true}) {
        std::vector<std::string> args = {"--batches"};
        if (json)
            args.emplace_back("--json");
        const ProcessResult result = run(args);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, json ? "[]\n" : "");
        EXPECT_EQ(result.err, "");
    }
}

// ---- The notice of a batch cut short: before every apply and undo, and nothing more.

TEST_F(CliUndo, TellsOfABatchCutShortBeforeAnApplyOrAnUndo) {
    makeItems({{"m.txt"}});
    const std::string older = beginUnfinished(journal(), data(), 0);
    const std::string newer = beginUnfinished(journal(), data(), 1);
    const std::string notices =
        "morwick-cli: batch " + newer +
        " was cut short (renamed 1 of 2, as far as recorded); morwick-cli --undo " + newer +
        " takes it back\nmorwick-cli: batch " + older +
        " was cut short (renamed 0 of 2, as far as recorded); morwick-cli --undo " + older +
        " takes it back\n";
    // Not before a preview, a check or a listing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{data(), "--replace", "m", "n"},
          {data(), "--replace", "m", "n", "--check"},
          {"--batches"}}) {
        const ProcessResult result = run(args);
        EXPECT_EQ(result.err.find("cut short"), std::string::npos) << result.err;
    }
    // The apply goes on as asked.
    const ProcessResult applied = run({data(), "--replace", "m", "n", "--apply"});
    EXPECT_EQ(applied.exitCode, 0);
    EXPECT_EQ(applied.err, notices);
    EXPECT_EQ(namesIn(data()), (std::set<std::string>{"n.txt"}));
    const ProcessResult resolved = run({data(), "--replace", "n", "o", "--apply", "--resolve"});
    EXPECT_EQ(resolved.exitCode, 0);
    EXPECT_TRUE(resolved.err.starts_with(notices)) << resolved.err;
    // The undo of one of them: told before it; then the other alone is left to tell of.
    const ProcessResult undone = run({"--undo", older});
    EXPECT_EQ(undone.exitCode, 0) << undone.err;
    EXPECT_TRUE(undone.err.starts_with(notices)) << undone.err;
    const ProcessResult later = run({"--undo", newer});
    EXPECT_EQ(later.err.find(older), std::string::npos) << later.err;
    EXPECT_NE(later.err.find("batch " + newer + " was cut short"), std::string::npos) << later.err;
    EXPECT_EQ(run({data(), "--apply"}).err, "");
}

// The help and the manual tell of both commands, of the notice and of the undo's before.
TEST_F(CliUndo, HelpAndManualNameTheCommands) {
    const ProcessResult help = run({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const std::string manual =
        testing_support::readFile(MORWICK_SOURCE_DIR "/docs/manual/cli.html");
    for (const char* word :
         {"--undo [ID]", "--batches", "Renamed back", "was cut short", "ISO 8601", "unfinished"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
        EXPECT_NE(manual.find(word), std::string::npos) << word;
    }
}

} // namespace
} // namespace cli_test
