#pragma once

// Reading the journal back: the batches in it, newest first, and one batch whole.
//
// A batch without an end record is unfinished: the run was killed or the system went down. Its
// outcomes are the ones written out before that; the last line may be cut short and is ignored.

#include "journal/BatchWriter.h"
#include "journal/JournalFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morwick::journal {

struct Outcome {
    enum class Type { Renamed, Failed, Temporary, MovedBack };
    Type type = Type::Renamed;
    std::size_t index = 0; // into the plan
    int error = 0;         // Failed
    std::string name;      // Temporary: the temporary name, bytes

    bool operator==(const Outcome&) const = default;
};

struct Batch {
    BatchHeader header;
    std::vector<PlanEntry> plan;
    bool planComplete = false;     // the planned record is there
    std::vector<Outcome> outcomes; // in the order written
    bool ended = false;
};

struct BatchSummary {
    std::string id;
    std::string path;
    std::int64_t time = 0;
    BatchKind kind = BatchKind::Apply;
    std::string undoes;      // an undo's batch
    std::size_t folders = 0; // distinct folders in the plan
    std::size_t entries = 0;
    std::size_t renamed = 0;
    std::size_t failed = 0;
    bool ended = false;
    // The newest undo batch naming this one that is not undone itself; empty if none.
    std::string undoneBy;
};

// Reads one batch file. Nothing, with the reason in *error ("<path>: <reason>"), when the file
// cannot be read or does not begin with this format's header.
std::optional<Batch> readBatch(const std::string& path, std::string* error = nullptr);

// The batches in folder (journal/JournalFolder.h), newest first; files that are no batch of this
// format are left out.
std::vector<BatchSummary> listBatches(const std::string& folder);

// The same from the first lines and the last line of each file alone, however long the batches:
// id, path, time, kind, undoes, ended and undoneBy; folders, entries, renamed and failed are 0.
// For the look at unfinished batches before every apply.
std::vector<BatchSummary> listBatchHeads(const std::string& folder);

} // namespace morwick::journal
