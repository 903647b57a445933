#pragma once

// Writes one batch's journal file: the header and the plan before the first rename, then one
// record per outcome, then the end record.
//
// Durability: begin() syncs the file and its folder once, so that the plan is on disk before
// anything is renamed. The outcomes go through a buffer written out every OutcomeFlush records
// and at the end, without a sync of their own; end() syncs once more. A crash loses at most the
// outcomes not yet written out, and may leave the last line cut short (the reader ignores it).
//
// Failures: open() and begin() say why they failed (error(): "<path>: <reason>"); the run must then
// rename nothing. A write failing later is remembered (failed(), error()) and the outcomes after
// it are dropped: the renames already under way are not stopped for it.
//
// A writer belongs to one thread at a time: open() on the owner thread (so that a run that cannot
// be journalled is refused before it starts), the rest on the worker's.

#include "journal/JournalFormat.h"

#include <cstdint>
#include <ctime>
#include <future>
#include <string>
#include <vector>

namespace morwick::journal {

struct BatchHeader {
    std::string id;        // set by open()
    std::int64_t time = 0; // set by open(): seconds since 1970
    std::string program;   // the program version
    BatchKind kind = BatchKind::Apply;
    std::string undoes; // an undo's batch; empty otherwise

    bool operator==(const BatchHeader&) const = default;
};

class BatchWriter {
public:
    static constexpr std::size_t OutcomeFlush = 256;

    BatchWriter() = default;
    // An open batch that never began (no plan) is removed; one that began stays as it is, ended or
    // not.
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Creates the journal folder where needed and a new batch file in it, named after a new id,
    // and writes the header (no sync yet). header.id and header.time are filled in. False, with
    // the reason, when the folder or the file cannot be made or written.
    bool open(const std::string& folder, BatchHeader header);
    // Writes the plan and syncs the file and the folder; then the oldest ended batches past the
    // newest KeptBatches (journal/JournalFolder.h) are removed beside the renames, gone by the
    // time end() returns or the writer goes. False, with the reason, when the plan
    // cannot be written or synced: nothing may be renamed then.
    bool begin(const std::vector<PlanEntry>& plan);
    // The same for a plan already encoded: its entry lines (appendEntryLine) in blocks written one
    // after the other, planned lines in all.
    bool begin(std::vector<std::string> lines, std::size_t planned);
    // A run with nothing to rename: the batch file goes again, leaving the journal as it was.
    void discard();

    // Outcomes of plan entry index (its position in the plan given to begin).
    void renamed(std::size_t index);
    void failed(std::size_t index, int error);
    void temporary(std::size_t index, std::string_view temporaryName);
    void movedBack(std::size_t index);
    // Writes the outstanding outcomes and the end record and syncs the file; true when everything
    // written since begin reached the disk.
    bool end();

    bool isOpen() const { return m_fd >= 0; }
    bool began() const { return m_began; }
    bool writeFailed() const { return m_failed; }
    const BatchHeader& header() const { return m_header; }
    const std::string& path() const { return m_path; }
    // "<path>: <reason>" of the first failure; empty while there was none.
    const std::string& error() const { return m_error; }

private:
    bool flush();
    bool fail(const std::string& path, int error);
    void close();
    bool taking() const;
    void add(const Record& record);
    void added();

    int m_fd = -1;
    bool m_began = false;
    bool m_ended = false;
    bool m_failed = false;
    std::string m_folder;
    std::string m_path;
    std::string m_error;
    BatchHeader m_header;
    std::string m_buffer;
    std::size_t m_buffered = 0;
    std::uint64_t m_renamed = 0;
    std::uint64_t m_failedCount = 0;
    std::future<void> m_pruning; // waited for when dropped
};

} // namespace morwick::journal
