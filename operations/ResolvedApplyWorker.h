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
#include "operations/ListWorker.h"
#include "operations/MoveEvents.h"
#include "operations/RenamePlan.h"
#include "platform/FolderHandle.h"
#include "platform/Rename.h"
#include "text/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morwick::operations {

class ResolvedApplyWorker : public ListWorker {
public:
    ResolvedApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths (the folder's path and the name).
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;
    void setBeforeRename(RenameHook hook) { m_beforeRename = std::move(hook); }
    // Told about every rename; set before the start, not owned, may be null.
    void setMoveEvents(MoveEvents* events) { m_events = events; }
    // The journal the run writes, opened (BatchWriter::open) and set before the start, as the
    // plain apply's (operations/ApplyWorker.h): the plan in the order of renaming
    // (operations/JournalPlan.h), each outcome, the end. When the plan cannot be written the run
    // renames nothing and breaks off with the reason.
    void setJournal(std::unique_ptr<journal::BatchWriter> journal) {
        m_journal = std::move(journal);
    }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // Reports the entries that need no rename and gathers the others for the plan.
    void classify(std::vector<PlanEntry>& entries);
    // Writes the plan, or breaks the run off before any rename when it cannot.
    void beginJournal(const RenamePlan& plan, const std::vector<PlanEntry>& entries);
    // The list entry's place in the journal's plan; JournalPlan::NotPlanned without one.
    std::size_t journalPlace(int index) const;
    void journalTemporary(int index, const std::string& temporary);
    void journalMovedBack(int index);
    // The moves of one chain, cycle or case-only change, from first up to its end.
    std::size_t runComponent(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                             std::size_t first);
    void moveDirect(const PlanEntry& entry, bool& broken);
    // Out of the temporary name: to the new name, else back to the old one, else the entry
    // follows its file to the temporary name.
    void moveFromTemporary(const PlanEntry& entry, const std::string& temporary, bool broken);

    // The case-only change, as the plain apply does it.
    void renameCaseOnly(const PlanEntry& entry);
    void renameThroughTemporary(const PlanEntry& entry);

    // Bare names in the open folder; never replaces: the test hook, the events, the renamer.
    platform::RenameOutcome renameFile(int index, const std::string& from, const std::string& to);
    platform::RenameOutcome respellFile(int index, const std::string& from, const std::string& to);
    bool nameTaken(const std::string& name) const;
    void renamed(int index);
    void failed(int index, TextView report, int error);
    void underTemporary(int index, const std::string& oldName, const std::string& temporary,
                        int error);
    bool openFolderText(const Text& folder);
    bool openFolderBytes(const std::string& folder);

    std::unique_ptr<journal::BatchWriter> m_journal;
    std::vector<std::size_t> m_journalPlace; // list index to plan index
    bool m_journalRefused = false;
    RenameHook m_beforeRename;
    MoveEvents* m_events = nullptr;
    platform::Renamer m_renamer;
    platform::FolderHandle m_folder;
    bool m_folderKnown = false;
    Text m_folderText;
    std::string m_folderBytes; // with the separator at the end
    filelist::EntrySnapshot m_entry;
};

} // namespace morwick::operations
