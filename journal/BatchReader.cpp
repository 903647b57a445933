#include "journal/BatchReader.h"

#include "journal/BatchParse.h"
#include "journal/JournalFolder.h"
#include "journal/WholeFile.h"
#include "platform/ErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::journal {

namespace {

void setError(std::string* error, const std::string& path, const std::string& reason) {
    if (error != nullptr)
        *error = path + ": " + reason;
}

} // namespace

std::optional<Batch> readBatch(const std::string& path, std::string* error) {
    WholeFile file;
    int readError = 0;
    if (!file.read(path, readError)) {
        setError(error, path, platform::errorText(readError));
        return std::nullopt;
    }
    std::optional<Batch> batch = parseBatch(file.bytes(), partsForBytes(file.bytes().size()));
    if (!batch)
        setError(error, path, "not a journal of format version 1");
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
