#include "journal/BatchReader.h"

#include "journal/JournalFolder.h"
#include "platform/ErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace morwick::journal {

namespace {

bool readWhole(const std::string& path, std::string& bytes, int& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}

void setError(std::string* error, const std::string& path, const std::string& reason) {
    if (error != nullptr)
        *error = path + ": " + reason;
}

Outcome outcomeOf(const Record& record) {
    Outcome outcome;
    outcome.index = static_cast<std::size_t>(record.index);
    switch (record.type) {
    case RecordType::Failed:
        outcome.type = Outcome::Type::Failed;
        outcome.error = static_cast<int>(record.number);
        break;
    case RecordType::Temporary:
        outcome.type = Outcome::Type::Temporary;
        outcome.name = record.text;
        break;
    case RecordType::MovedBack:
        outcome.type = Outcome::Type::MovedBack;
        break;
    default:
        outcome.type = Outcome::Type::Renamed;
        break;
    }
    return outcome;
}

} // namespace

std::optional<Batch> readBatch(const std::string& path, std::string* error) {
    std::string bytes;
    int readError = 0;
    if (!readWhole(path, bytes, readError)) {
        setError(error, path, platform::errorText(readError));
        return std::nullopt;
    }
    Batch batch;
    bool first = true;
    std::size_t start = 0;
    // A line without its line feed was cut short by a crash: it is not read.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::optional<Record> record =
            decodeRecord(std::string_view(bytes).substr(start, end - start));
        if (first) {
            if (!record || record->type != RecordType::Format || record->number != FormatVersion) {
                setError(error, path, "not a journal of format version 1");
                return std::nullopt;
            }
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
        case RecordType::Program:
            batch.header.program = record->text;
            break;
        case RecordType::Kind:
            batch.header.kind = record->kind;
            break;
        case RecordType::Undoes:
            batch.header.undoes = record->text;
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
            if (batch.planComplete && record->index < batch.plan.size())
                batch.outcomes.push_back(outcomeOf(*record));
            break;
        case RecordType::End:
            batch.ended = batch.planComplete;
            break;
        case RecordType::Format:
            break;
        }
    }
    if (first) {
        setError(error, path, "not a journal of format version 1");
        return std::nullopt;
    }
    return batch;
}

namespace {

// Newest first: the first undo met for a batch is its newest, and whatever undid an undo is
// newer than it, so each undo's own undoneBy is settled when it is met. An undo taken back in
// turn counts for nothing: its batch is applied again (so an undo cut short is finished by
// undoing it, then its batch).
void markUndone(std::vector<BatchSummary>& summaries) {
    for (const BatchSummary& undo : summaries) {
        if (undo.kind != BatchKind::Undo || undo.undoes.empty() || !undo.undoneBy.empty())
            continue;
        for (BatchSummary& batch : summaries)
            if (batch.id == undo.undoes && batch.undoneBy.empty())
                batch.undoneBy = undo.id;
    }
}

constexpr std::size_t HeadBytes = 4096;

// The header records from the file's first bytes; false when they are not a batch's or do not
// fit in them.
bool readHead(int fd, BatchSummary& summary) {
    std::string bytes(HeadBytes, '\0');
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), 0);
    if (got <= 0)
        return false;
    bytes.resize(static_cast<std::size_t>(got));
    bool first = true;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::optional<Record> record =
            decodeRecord(std::string_view(bytes).substr(start, end - start));
        if (first) {
            if (!record || record->type != RecordType::Format || record->number != FormatVersion)
                return false;
            first = false;
            continue;
        }
        if (!record)
            continue;
        switch (record->type) {
        case RecordType::Batch:
            summary.id = record->text;
            break;
        case RecordType::Time:
            summary.time = record->number;
            break;
        case RecordType::Kind:
            summary.kind = record->kind;
            break;
        case RecordType::Undoes:
            summary.undoes = record->text;
            break;
        case RecordType::Program:
        case RecordType::Format:
            break;
        default:
            return true; // the plan begins: the header is whole
        }
    }
    // A batch no longer than its header is whole too.
    return !first && static_cast<std::size_t>(got) < HeadBytes;
}

} // namespace

std::vector<BatchSummary> listBatchHeads(const std::string& folder) {
    std::vector<BatchSummary> summaries;
    for (const std::string& id : batchIds(folder)) {
        BatchSummary summary;
        summary.path = folder + id + BatchSuffix;
        const int fd = open(summary.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool read = readHead(fd, summary);
        summary.ended = read && hasEndRecord(fd);
        close(fd);
        if (!read)
            continue;
        if (summary.id.empty())
            summary.id = id;
        summaries.push_back(std::move(summary));
    }
    markUndone(summaries);
    return summaries;
}

std::vector<BatchSummary> listBatches(const std::string& folder) {
    std::vector<BatchSummary> summaries;
    for (const std::string& id : batchIds(folder)) {
        BatchSummary summary;
        summary.path = folder + id + BatchSuffix;
        const std::optional<Batch> batch = readBatch(summary.path);
        if (!batch)
            continue;
        summary.id = batch->header.id.empty() ? id : batch->header.id;
        summary.time = batch->header.time;
        summary.kind = batch->header.kind;
        summary.undoes = batch->header.undoes;
        summary.entries = batch->plan.size();
        std::set<std::string_view> folders;
        for (const PlanEntry& entry : batch->plan)
            folders.insert(entry.folder);
        summary.folders = folders.size();
        for (const Outcome& outcome : batch->outcomes) {
            if (outcome.type == Outcome::Type::Renamed)
                ++summary.renamed;
            else if (outcome.type == Outcome::Type::Failed)
                ++summary.failed;
        }
        summary.ended = batch->ended;
        summaries.push_back(std::move(summary));
    }
    markUndone(summaries);
    return summaries;
}

} // namespace morwick::journal
