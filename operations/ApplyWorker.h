#pragma once

#include "filelist/FileEntry.h"

// Applying the changes: renames every entry's file on disk to the entry's current name, never
// replacing a file, and reports each outcome. The undo history is emptied when the run ends.

#include "journal/BatchWriter.h"
#include "operations/EntryRenamer.h"
#include "operations/FolderRuns.h"
#include "operations/ListWorker.h"
#include "operations/UnfinishedRenames.h"

#include <memory>
#include <string>
#include <vector>

namespace morwick::operations {

class ApplyWorker : public ListWorker {
public:
    ApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths (the folder's path and the name).
    // With folders renamed side by side it is called on the thread renaming.
    using RenameHook = EntryRenamer::RenameHook;
    void setBeforeRename(RenameHook hook) { m_beforeRename = std::move(hook); }

    // The journal the run writes, opened (BatchWriter::open) and set before the start: the plan
    // (operations/JournalPlan.h) before the first rename, each outcome, the end. When the plan
    // cannot be written the run renames nothing and breaks off with the reason. Without a
    // journal nothing is written.
    void setJournal(std::unique_ptr<journal::BatchWriter> journal) {
        m_journal = std::move(journal);
    }

    // The renames of batches cut short, set before the start: an entry whose new name is taken
    // by its own file under both names, as such a batch left it, is finished by removing the
    // old name (finishHalfRename).
    void setUnfinishedRenames(UnfinishedRenames renames) { m_unfinished = std::move(renames); }

    // From this many entries in two folders or more, folders are renamed side by side.
    static constexpr std::size_t ParallelFrom = 2048;
    // Test seam, set before the start: another such threshold.
    void setParallelFrom(std::size_t entries) { m_parallelFrom = entries; }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // Writes the plan, or breaks the run off before any rename when it cannot.
    void beginJournal();
    // The journal begun, when there is one, and the folders grouped (FolderGroups.h): empty
    // when the run stays on this thread.
    std::vector<FolderGroup> groupWhileJournalling();
    // The groups renamed side by side, on a pool of threads; false when the run must stay on
    // this thread.
    bool applyInParallel(const std::vector<FolderGroup>& groups);

    std::unique_ptr<journal::BatchWriter> m_journal;
    UnfinishedRenames m_unfinished;
    std::vector<std::size_t> m_journalPlace; // list index to plan index
    bool m_journalRefused = false;
    RenameHook m_beforeRename;
    std::size_t m_parallelFrom = ParallelFrom;
};

} // namespace morwick::operations
