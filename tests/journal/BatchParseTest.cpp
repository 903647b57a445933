#include "journal/BatchParse.h"

#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "journal/InParts.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace morwick;
using journal::Outcome;
using journal::PlanEntry;
using journal::Record;
using journal::RecordType;

namespace {

std::string line(const Record& record) {
    return journal::encodeRecord(record);
}

Record numbered(RecordType type, std::int64_t number, std::int64_t second = 0) {
    Record record;
    record.type = type;
    record.number = number;
    record.second = second;
    return record;
}

Record indexed(RecordType type, std::uint64_t index, std::int64_t number = 0,
               std::string text = {}) {
    Record record;
    record.type = type;
    record.index = index;
    record.number = number;
    record.text = std::move(text);
    return record;
}

Record entry(std::size_t i) {
    Record record;
    record.type = RecordType::Entry;
    // Names of every length from short to long, some with escapes.
    const std::string stem(i % 37, static_cast<char>('a' + i % 26));
    record.entry = {"/f" + std::to_string(i % 4) + (i % 5 == 0 ? "\\dir\t/" : "/"),
                    stem + std::to_string(i) + (i % 3 == 0 ? "\n\xff" : ""),
                    "n" + std::to_string(i) + (i % 7 == 0 ? "\\x" : ""), 64769, 1000 + i};
    return record;
}

std::string header() {
    Record batch;
    batch.type = RecordType::Batch;
    batch.text = "20261224T224255.123456789Z";
    Record kind;
    kind.type = RecordType::Kind;
    kind.kind = journal::BatchKind::Resolved;
    return line(numbered(RecordType::Format, journal::FormatVersion)) + line(batch) +
           line(numbered(RecordType::Time, 1798152175)) + line(kind);
}

// A batch of every kind of line: entries, records out of their place, lines that are no
// records, outcomes of each type, and a last line cut short.
std::string mixedBatch(std::size_t entries) {
    std::string bytes = header();
    bytes += line(indexed(RecordType::Renamed, 0)); // before the plan: no outcome
    for (std::size_t i = 0; i < entries; ++i) {
        bytes += line(entry(i));
        if (i % 11 == 0)
            bytes += "later\tfield\n";
        if (i % 13 == 0)
            bytes += "entry\tdamaged\\q\tb\tc\t1\t2\n";
    }
    bytes += line(numbered(RecordType::Planned, static_cast<std::int64_t>(entries)));
    bytes += line(entry(entries)); // after the plan: not part of it
    for (std::size_t i = 0; i < entries; ++i) {
        switch (i % 4) {
        case 0:
            bytes += line(indexed(RecordType::Renamed, i));
            break;
        case 1:
            bytes += line(indexed(RecordType::Failed, i, 17));
            break;
        case 2:
            bytes += line(indexed(RecordType::Temporary, i, 0, "t\t" + std::to_string(i)));
            bytes += line(indexed(RecordType::MovedBack, i));
            break;
        default:
            bytes += line(indexed(RecordType::Renamed, entries + i)); // past the plan
            break;
        }
    }
    bytes += line(numbered(RecordType::End, 1, 2));
    return bytes + "renamed\t4"; // cut short
}

// One reader going from the first line to the last, a record at a time.
std::optional<journal::Batch> readLineByLine(std::string_view bytes) {
    journal::Batch batch;
    bool first = true;
    for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::optional<Record> record =
            journal::decodeRecord(bytes.substr(start, end - start));
        if (first) {
            if (!record || record->type != RecordType::Format ||
                record->number != journal::FormatVersion)
                return std::nullopt;
            first = false;
            continue;
        }
        if (!record)
            continue;
        switch (record->type) {
        case RecordType::Batch:
            batch.header.id = record->text;
            break;
        case RecordType::Time:
            batch.header.time = record->number;
            break;
        case RecordType::Kind:
            batch.header.kind = record->kind;
            break;
        case RecordType::Entry:
            if (!batch.planComplete)
                batch.plan.push_back(record->entry);
            break;
        case RecordType::Planned:
            batch.planComplete = record->number == static_cast<std::int64_t>(batch.plan.size());
            break;
        case RecordType::Renamed:
        case RecordType::Failed:
        case RecordType::Temporary:
        case RecordType::MovedBack:
            if (batch.planComplete && record->index < batch.plan.size()) {
                Outcome outcome;
                outcome.index = record->index;
                outcome.type = record->type == RecordType::Renamed     ? Outcome::Type::Renamed
                               : record->type == RecordType::Failed    ? Outcome::Type::Failed
                               : record->type == RecordType::Temporary ? Outcome::Type::Temporary
                                                                       : Outcome::Type::MovedBack;
                outcome.error =
                    record->type == RecordType::Failed ? static_cast<int>(record->number) : 0;
                outcome.name = record->type == RecordType::Temporary ? record->text : "";
                batch.outcomes.push_back(outcome);
            }
            break;
        case RecordType::End:
            batch.ended = batch.planComplete;
            break;
        default:
            break;
        }
    }
    if (first)
        return std::nullopt;
    return batch;
}

void expectSame(const std::optional<journal::Batch>& got,
                const std::optional<journal::Batch>& expected, std::size_t parts) {
    ASSERT_EQ(got.has_value(), expected.has_value()) << parts;
    if (!got)
        return;
    EXPECT_EQ(got->header, expected->header) << parts;
    EXPECT_EQ(got->plan, expected->plan) << parts;
    EXPECT_EQ(got->planComplete, expected->planComplete) << parts;
    EXPECT_EQ(got->outcomes, expected->outcomes) << parts;
    EXPECT_EQ(got->ended, expected->ended) << parts;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// However the lines are cut into parts, each border at another line or inside one, the batch
// reads as one reader going line by line reads it.
TEST(BatchParse, PartsCutAnywhereReadAsOneReader) {
    const std::string bytes = mixedBatch(60);
    const std::optional<journal::Batch> expected = readLineByLine(bytes);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->plan.size(), 60u);
    EXPECT_TRUE(expected->planComplete);
    EXPECT_TRUE(expected->ended);
    EXPECT_EQ(expected->outcomes.size(), 60u); // a quarter past the plan, a quarter twice
    EXPECT_EQ(expected->header.kind, journal::BatchKind::Resolved);
    for (std::size_t parts = 0; parts <= 24; ++parts)
        expectSame(journal::parseBatch(bytes, parts), expected, parts);
    // More parts than lines.
    expectSame(journal::parseBatch(bytes, 400), expected, 400);
}

TEST(BatchParse, ShortAndForeignFilesAreNoBatchesInAnyParts) {
    const std::string head = header();
    // A planned record that miscounts leaves the plan open: the entries after it still count,
    // the outcomes before the one that counts do not.
    const std::string recounted = head + line(entry(0)) + line(numbered(RecordType::Planned, 5)) +
                                  line(indexed(RecordType::Renamed, 0)) + line(entry(1)) +
                                  line(numbered(RecordType::Planned, 2)) +
                                  line(indexed(RecordType::Renamed, 1)) + line(entry(2)) +
                                  line(indexed(RecordType::Failed, 0, 5)) +
                                  line(numbered(RecordType::End, 1, 1));
    for (const std::string& bytes :
         {std::string(), std::string("morwick-journal\t1"), std::string("morwick-journal\t2\n"),
          std::string("batch\tx\nmorwick-journal\t1\n"), head, head + "planned\t0\nend\t0\t0",
          head.substr(0, head.size() - 3), recounted})
        for (std::size_t parts : {1u, 2u, 7u})
            expectSame(journal::parseBatch(bytes, parts), readLineByLine(bytes), parts);
}

// A plan long enough to be written and read on several threads: every byte a name may hold,
// the lines in plan order, the file the same as a line-by-line encoding gives.
TEST(BatchParse, ALongPlanOfEveryByteIsWrittenAndReadBackInOrder) {
    std::vector<PlanEntry> plan;
    const std::size_t count = journal::EncodedInPartsFrom + 777;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<char>(1 + i % 255);
        const std::string name = std::string("n") + (byte == '/' ? 'x' : byte) + std::to_string(i);
        plan.push_back(
            {"/d" + std::to_string(i % 9) + "/", name, name + "\xc2\x85\\t", 2049, i * 7919});
    }
    TempFolder folder;
    journal::BatchWriter writer;
    ASSERT_TRUE(writer.open(folder / "j", {}));
    ASSERT_TRUE(writer.begin(plan));
    std::string expected;
    for (const PlanEntry& planned : plan) {
        Record record;
        record.type = RecordType::Entry;
        record.entry = planned;
        journal::appendRecord(expected, record);
    }
    expected += line(numbered(RecordType::Planned, static_cast<std::int64_t>(count)));
    const std::string written = contents(writer.path());
    ASSERT_GT(written.size(), expected.size());
    EXPECT_EQ(written.substr(written.size() - expected.size()), expected);
    ASSERT_TRUE(writer.end());
    const std::optional<journal::Batch> batch = journal::readBatch(writer.path());
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->ended);
    EXPECT_EQ(batch->plan, plan);
}

// A long batch cut short by a kill, its outcomes written out in blocks and its last line cut:
// read with its whole plan and every outcome that reached the file, on any number of threads.
TEST(BatchParse, ALongUnfinishedBatchKeepsItsPlanAndItsWrittenOutcomes) {
    std::vector<PlanEntry> plan;
    const std::size_t count = journal::PartsFrom * 2;
    for (std::size_t i = 0; i < count; ++i)
        plan.push_back({"/d/", "old" + std::to_string(i), "new" + std::to_string(i), 1, i + 1});
    TempFolder folder;
    std::string path;
    {
        journal::BatchWriter writer;
        ASSERT_TRUE(writer.open(folder / "j", {}));
        ASSERT_TRUE(writer.begin(plan));
        for (std::size_t i = 0; i < count / 2; ++i) {
            if (i % 5 == 0)
                writer.failed(i, 2);
            else
                writer.renamed(i);
        }
        path = writer.path();
        // The writer goes without its end, as a killed run's does.
    }
    std::string bytes = contents(path) + "renamed\t9";
    const std::size_t written =
        count / 2 / journal::BatchWriter::OutcomeFlush * journal::BatchWriter::OutcomeFlush;
    for (std::size_t parts : {1u, 3u, 8u}) {
        const std::optional<journal::Batch> batch = journal::parseBatch(bytes, parts);
        ASSERT_TRUE(batch);
        EXPECT_TRUE(batch->planComplete);
        EXPECT_FALSE(batch->ended);
        EXPECT_EQ(batch->plan, plan);
        ASSERT_GE(batch->outcomes.size(), written);
        ASSERT_LE(batch->outcomes.size(), count / 2);
        for (std::size_t i = 0; i < batch->outcomes.size(); ++i) {
            EXPECT_EQ(batch->outcomes[i].index, i);
            EXPECT_EQ(batch->outcomes[i].type,
                      i % 5 == 0 ? Outcome::Type::Failed : Outcome::Type::Renamed);
        }
    }
}
