#pragma once

// Applying the changes with the batch's own chains and cycles resolved: an entry whose new name
// another entry holds waits for it to move (operations/RenamePlan.h), and the files of a cycle
// turn through one temporary name. Every rename goes through the renamer relative to the open
// folder and never replaces a file. Reports as the plain apply does; the undo history is emptied
// when the run ends.
//
// A stop request finishes the chain or cycle in hand, so that no cycle is left half turned; the
// rest of the batch stays as it is.

#include "filelist/FileEntry.h"
#include "journal/BatchWriter.h"
#include "operations/ComponentMover.h"
#include "operations/FolderRuns.h"
#include "operations/JournalPlan.h"
#include "operations/ListWorker.h"
#include "operations/MoveEvents.h"
#include "operations/RenamePlan.h"
#include "operations/RenameRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace morwick::operations {

class ResolvedApplyWorker : public ListWorker {
public:
    ResolvedApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths (the folder's path and the name).
    // With folders moved side by side it is called on the thread moving.
    using RenameHook = ComponentMover::RenameHook;
    void setBeforeRename(RenameHook hook) { m_beforeRename = std::move(hook); }
    // Told about every rename; set before the start, not owned, may be null. The moves are
    // then made on one thread, in plan order.
    void setMoveEvents(MoveEvents* events) { m_events = events; }
    // The journal the run writes, opened (BatchWriter::open) and set before the start, as the
    // plain apply's (operations/ApplyWorker.h): the plan in the order of renaming
    // (operations/JournalPlan.h), each outcome, the end. When the plan cannot be written the run
    // renames nothing and breaks off with the reason.
    void setJournal(std::unique_ptr<journal::BatchWriter> journal) {
        m_journal = std::move(journal);
    }

    // From this many moves in two folders or more, folders are moved side by side.
    static constexpr std::size_t ParallelFrom = 2048;
    // Test seam, set before the start: another such threshold.
    void setParallelFrom(std::size_t moves) { m_parallelFrom = moves; }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // Reports the entries that need no rename and gathers the others for the plan.
    void classify(std::vector<PlanEntry>& entries);
    // Writes the plan, or breaks the run off before any rename when it cannot.
    void beginJournal(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                      const EntryLines& lines);
    // The components by directory, to be moved side by side on threads; none when they must
    // stay on this thread. Reads nothing the journal's beginning writes.
    std::vector<FolderGroup> parallelGroups(const RenamePlan& plan,
                                            const std::vector<PlanEntry>& entries,
                                            int& threads) const;
    // Each group's components on the threads.
    void moveInParallel(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                        const std::vector<FolderGroup>& groups, int threads, ListRecords& records);

    std::unique_ptr<journal::BatchWriter> m_journal;
    std::vector<std::size_t> m_journalPlace; // list index to plan index
    bool m_journalRefused = false;
    RenameHook m_beforeRename;
    MoveEvents* m_events = nullptr;
    std::size_t m_parallelFrom = ParallelFrom;
    ComponentMover m_mover; // of this thread
};

} // namespace morwick::operations
