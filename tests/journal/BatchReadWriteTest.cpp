#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"
#include "journal/JournalFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morwick;
using journal::Outcome;

namespace {

std::vector<journal::PlanEntry> somePlan(std::size_t count) {
    std::vector<journal::PlanEntry> plan;
    for (std::size_t i = 0; i < count; ++i)
        plan.push_back({"/data/f" + std::to_string(i % 3) + "/", "old\n" + std::to_string(i),
                        "new\t\xff" + std::to_string(i), 64769, 1000 + i});
    return plan;
}

journal::BatchHeader applyHeader() {
    journal::BatchHeader header;
    header.program = "9.8.7";
    header.kind = journal::BatchKind::Apply;
    return header;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(BatchJournal, ABatchReadsBackAsWritten) {
    TempFolder folder;
    const std::string journalFolder = folder / "state/journal/";
    journal::BatchWriter writer;
    ASSERT_TRUE(writer.open(journalFolder, applyHeader())) << writer.error();
    const auto plan = somePlan(700); // past the outcome buffer twice
    ASSERT_TRUE(writer.begin(plan)) << writer.error();
    std::vector<Outcome> expected;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        switch (i % 4) {
        case 0:
            writer.renamed(i);
            expected.push_back({Outcome::Type::Renamed, i, 0, {}});
            break;
        case 1:
            writer.failed(i, 17);
            expected.push_back({Outcome::Type::Failed, i, 17, {}});
            break;
        default:
            writer.temporary(i, plan[i].oldName + ".tmp\n");
            expected.push_back({Outcome::Type::Temporary, i, 0, plan[i].oldName + ".tmp\n"});
            writer.movedBack(i);
            expected.push_back({Outcome::Type::MovedBack, i, 0, {}});
            break;
        }
    }
    ASSERT_TRUE(writer.end()) << writer.error();
    std::string error;
    const std::optional<journal::Batch> batch = journal::readBatch(writer.path(), &error);
    ASSERT_TRUE(batch) << error;
    EXPECT_EQ(batch->header, writer.header());
    EXPECT_EQ(batch->header.program, "9.8.7");
    EXPECT_FALSE(batch->header.id.empty());
    EXPECT_EQ(writer.path(), journalFolder + batch->header.id + ".journal");
    EXPECT_EQ(batch->plan, plan);
    EXPECT_TRUE(batch->planComplete);
    EXPECT_EQ(batch->outcomes, expected);
    EXPECT_TRUE(batch->ended);

    const std::vector<journal::BatchSummary> list = journal::listBatches(journalFolder);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, batch->header.id);
    EXPECT_EQ(list[0].folders, 3u);
    EXPECT_EQ(list[0].entries, 700u);
    EXPECT_EQ(list[0].renamed, 175u);
    EXPECT_EQ(list[0].failed, 175u);
    EXPECT_TRUE(list[0].ended);
    EXPECT_TRUE(list[0].undoneBy.empty());
}

// A plan encoded ahead, in blocks of any sizes (empty ones too), is the same batch as the
// entries themselves give; so is no block at all for an empty plan.
TEST(BatchJournal, APlanEncodedAheadWritesTheSameBatch) {
    TempFolder folder;
    const std::string journalFolder = folder / "state/journal/";
    const auto plan = somePlan(50);
    const std::vector<std::vector<std::size_t>> cuts = {{}, {0, 50}, {0, 0, 7, 7, 49, 50, 50}};
    for (const std::vector<std::size_t>& cut : cuts) {
        const auto entries = cut.empty() ? std::vector<journal::PlanEntry>{} : plan;
        std::vector<std::string> blocks;
        for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
            std::string& block = blocks.emplace_back();
            for (std::size_t entry = cut[i]; entry < cut[i + 1]; ++entry)
                journal::appendEntryLine(block, entries[entry]);
        }
        journal::BatchWriter ahead;
        journal::BatchWriter plain;
        ASSERT_TRUE(ahead.open(journalFolder, applyHeader())) << ahead.error();
        ASSERT_TRUE(plain.open(journalFolder, applyHeader())) << plain.error();
        ASSERT_TRUE(ahead.begin(std::move(blocks), entries.size())) << ahead.error();
        ASSERT_TRUE(plain.begin(entries)) << plain.error();
        ahead.renamed(0);
        plain.renamed(0);
        ASSERT_TRUE(ahead.end());
        ASSERT_TRUE(plain.end());
        const std::string aheadText = contents(ahead.path());
        const std::string plainText = contents(plain.path());
        // All but the header, which has an id and a time of its own.
        const auto body = [](const std::string& text) {
            return text.substr(text.find('\n', text.find("\nkind\t") + 1));
        };
        ASSERT_NE(plainText.find("\nkind\t"), std::string::npos);
        EXPECT_EQ(body(aheadText), body(plainText)) << cut.size();
        std::string error;
        const std::optional<journal::Batch> batch = journal::readBatch(ahead.path(), &error);
        ASSERT_TRUE(batch) << error;
        EXPECT_EQ(batch->plan, entries);
        EXPECT_TRUE(batch->planComplete);
    }
}

TEST(BatchJournal, OutcomesReachTheFileInBlocksAndAKillLosesOnlyTheTail) {
    TempFolder folder;
    journal::BatchWriter writer;
    ASSERT_TRUE(writer.open(folder / "j", applyHeader()));
    ASSERT_TRUE(writer.begin(somePlan(1000)));
    const std::size_t planned = contents(writer.path()).size();
    for (std::size_t i = 0; i + 1 < journal::BatchWriter::OutcomeFlush; ++i)
        writer.renamed(i);
    EXPECT_EQ(contents(writer.path()).size(), planned); // still in the buffer
    writer.renamed(journal::BatchWriter::OutcomeFlush - 1);
    std::string written = contents(writer.path());
    EXPECT_GT(written.size(), planned);
    // As a killed run leaves it: no end, and the last line cut short.
    written += "renamed\t25";
    const std::string copy = folder / "j/copy.journal";
    std::ofstream(copy, std::ios::binary) << written;
    const std::optional<journal::Batch> batch = journal::readBatch(copy);
    ASSERT_TRUE(batch);
    EXPECT_FALSE(batch->ended);
    EXPECT_TRUE(batch->planComplete);
    ASSERT_EQ(batch->outcomes.size(), journal::BatchWriter::OutcomeFlush);
    EXPECT_EQ(batch->outcomes.back().index, journal::BatchWriter::OutcomeFlush - 1);
}

TEST(BatchJournal, AnUndoNamesItsBatchAndTheListSaysWhoUndidIt) {
    TempFolder folder;
    const std::string journalFolder = folder / "j/";
    journal::BatchWriter first;
    ASSERT_TRUE(first.open(journalFolder, applyHeader()));
    ASSERT_TRUE(first.begin(somePlan(2)));
    first.renamed(0);
    ASSERT_TRUE(first.end());
    journal::BatchHeader undoHeader = applyHeader();
    undoHeader.kind = journal::BatchKind::Undo;
    undoHeader.undoes = first.header().id;
    journal::BatchWriter undo;
    ASSERT_TRUE(undo.open(journalFolder, undoHeader));
    ASSERT_TRUE(undo.begin(somePlan(1)));
    // Not ended: a run that was killed.
    undo.renamed(0);

    const std::vector<journal::BatchSummary> list = journal::listBatches(journalFolder);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, undo.header().id); // newest first
    EXPECT_EQ(list[0].kind, journal::BatchKind::Undo);
    EXPECT_EQ(list[0].undoes, first.header().id);
    EXPECT_FALSE(list[0].ended);
    EXPECT_EQ(list[0].renamed, 0u); // unflushed
    EXPECT_EQ(list[1].undoneBy, undo.header().id);
    EXPECT_EQ(list[1].renamed, 1u);
    EXPECT_TRUE(list[1].ended);
}

TEST(BatchJournal, ABatchThatNeverBeganLeavesNoFile) {
    TempFolder folder;
    std::string path;
    {
        journal::BatchWriter writer;
        ASSERT_TRUE(writer.open(folder / "j", applyHeader()));
        path = writer.path();
        EXPECT_EQ(access(path.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    journal::BatchWriter discarded;
    ASSERT_TRUE(discarded.open(folder / "j", applyHeader()));
    discarded.discard();
    EXPECT_TRUE(journal::batchIds(folder / "j/").empty());
}

TEST(BatchJournal, AFolderThatCannotBeMadeSaysWhere) {
    TempFolder folder;
    folder.write("file", "x");
    journal::BatchWriter writer;
    EXPECT_FALSE(writer.open(folder / "file/journal/", applyHeader()));
    EXPECT_EQ(writer.error(), folder / "file/journal/: Not a directory");
    EXPECT_FALSE(writer.begin(somePlan(1)));
}

TEST(BatchJournal, FilesOfAnotherFormatAreNoBatches) {
    TempFolder folder;
    folder.write("j/other.journal", "morwick-journal\t2\nbatch\tx\n");
    folder.write("j/empty.journal", "");
    folder.write("j/notes.txt", "morwick-journal\t1\n");
    std::string error;
    EXPECT_FALSE(journal::readBatch(folder / "j/other.journal", &error));
    EXPECT_EQ(error, folder / "j/other.journal: not a journal of format version 1");
    EXPECT_TRUE(journal::listBatches(folder / "j/").empty());
}

// The heads of the batches tell what the whole files do of id, kind, undo and end, whatever
// their length: short and long plans, ended, killed, an end line cut short, a header alone.
TEST(BatchJournal, TheHeadsTellWhatTheWholeBatchesDo) {
    TempFolder folder;
    const std::string journalFolder = folder / "j/";
    std::vector<std::string> ids;
    const auto batch = [&](std::size_t entries, bool ended, journal::BatchKind kind,
                           const std::string& undoes) {
        journal::BatchHeader header = applyHeader();
        header.kind = kind;
        header.undoes = undoes;
        journal::BatchWriter writer;
        EXPECT_TRUE(writer.open(journalFolder, header));
        EXPECT_TRUE(writer.begin(somePlan(entries)));
        for (std::size_t i = 0; i < entries; ++i)
            writer.renamed(i);
        if (ended) {
            EXPECT_TRUE(writer.end());
        }
        ids.push_back(writer.header().id);
        return writer.path();
    };
    batch(1, true, journal::BatchKind::Apply, {});
    batch(3000, true, journal::BatchKind::Resolved, {});
    batch(3000, false, journal::BatchKind::Apply, {});
    batch(2, false, journal::BatchKind::Apply, {});
    batch(1, true, journal::BatchKind::Undo, ids[0]);
    // Killed while it wrote its end line.
    const std::string cut = batch(5, true, journal::BatchKind::Apply, {});
    std::string bytes = contents(cut);
    ASSERT_TRUE(truncate(cut.c_str(), static_cast<off_t>(bytes.size() - 1)) == 0);
    // A file of the header alone: killed before its plan was written.
    journal::BatchWriter headerOnly;
    ASSERT_TRUE(headerOnly.open(journalFolder, applyHeader()));

    const std::vector<journal::BatchSummary> whole = journal::listBatches(journalFolder);
    const std::vector<journal::BatchSummary> heads = journal::listBatchHeads(journalFolder);
    ASSERT_EQ(heads.size(), whole.size());
    ASSERT_EQ(whole.size(), 7u);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].id);
        EXPECT_EQ(heads[i].id, whole[i].id);
        EXPECT_EQ(heads[i].path, whole[i].path);
        EXPECT_EQ(heads[i].time, whole[i].time);
        EXPECT_EQ(heads[i].kind, whole[i].kind);
        EXPECT_EQ(heads[i].undoes, whole[i].undoes);
        EXPECT_EQ(heads[i].ended, whole[i].ended);
        EXPECT_EQ(heads[i].undoneBy, whole[i].undoneBy);
        EXPECT_EQ(heads[i].entries, 0u);
    }
    EXPECT_EQ(whole[0].id, headerOnly.header().id);
    EXPECT_FALSE(whole[0].ended);
    EXPECT_FALSE(whole[1].ended); // the cut end line
    EXPECT_EQ(whole[2].kind, journal::BatchKind::Undo);
    EXPECT_EQ(whole.back().undoneBy, whole[2].id);
    EXPECT_FALSE(whole[3].ended);
    EXPECT_FALSE(whole[4].ended);
    EXPECT_TRUE(whole[5].ended);
    EXPECT_TRUE(whole[6].ended);
}

// An undo taken back in turn no longer counts: its batch is applied again, and may be undone
// again; the newest undo that stands is the one named.
TEST(BatchJournal, AnUndoneUndoLeavesItsBatchApplied) {
    TempFolder folder;
    const std::string journalFolder = folder / "j/";
    const auto batch = [&](journal::BatchKind kind, const std::string& undoes) {
        journal::BatchHeader header = applyHeader();
        header.kind = kind;
        header.undoes = undoes;
        journal::BatchWriter writer;
        EXPECT_TRUE(writer.open(journalFolder, header));
        EXPECT_TRUE(writer.begin(somePlan(1)));
        EXPECT_TRUE(writer.end());
        return writer.header().id;
    };
    // As both listings tell it.
    const auto undoneBy = [&](const std::string& id) {
        std::vector<std::string> told;
        for (const auto& list :
             {journal::listBatches(journalFolder), journal::listBatchHeads(journalFolder)})
            for (const journal::BatchSummary& summary : list)
                if (summary.id == id)
                    told.push_back(summary.undoneBy);
        EXPECT_EQ(told.size(), 2u);
        if (told.size() == 2) {
            EXPECT_EQ(told[0], told[1]);
        }
        return told.empty() ? std::string("missing") : told[0];
    };
    const std::string applied = batch(journal::BatchKind::Apply, {});
    const std::string undo = batch(journal::BatchKind::Undo, applied);
    EXPECT_EQ(undoneBy(applied), undo);
    const std::string redo = batch(journal::BatchKind::Undo, undo);
    EXPECT_EQ(undoneBy(undo), redo);
    EXPECT_EQ(undoneBy(applied), "");
    const std::string again = batch(journal::BatchKind::Undo, applied);
    EXPECT_EQ(undoneBy(applied), again);
    EXPECT_EQ(undoneBy(redo), "");
}
