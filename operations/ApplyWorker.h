#pragma once

#include "filelist/FileEntry.h"

// Applying the changes: renames every entry's file on disk to the entry's current name, never
// replacing a file, and reports each outcome. The undo history is emptied when the run ends.

#include "journal/BatchWriter.h"
#include "operations/ListWorker.h"
#include "operations/UnfinishedRenames.h"
#include "platform/FolderHandle.h"
#include "platform/Rename.h"
#include "text/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morwick::operations {

class ApplyWorker : public ListWorker {
public:
    ApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths (the folder's path and the name).
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;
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

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // Writes the plan, or breaks the run off before any rename when it cannot.
    void beginJournal();
    // The entry's place in the journal's plan; JournalPlan::NotPlanned without one.
    std::size_t journalPlace(int index) const;
    void applyEntry(int index);
    // The old name to the new where the two differ in letter case only.
    void renameCaseOnly(int index, const Text& newName);
    void renameOther(int index, const Text& newName);
    // The old name to a temporary name, then to the new one, where the file system takes the
    // two spellings for one name.
    void renameThroughTemporary(int index, const Text& newName);
    // Bare names in the entry's folder; never replaces: the test hook, then the renamer.
    platform::RenameOutcome renameFile(const std::string& from, const std::string& to);
    // Where a batch cut short planned this very rename and both names hold the file it
    // journalled, the old name goes; true when the rename is thereby done.
    bool finishHalfRename();
    // Something other than a folder is there under the name, or a link of any kind.
    bool nameTaken(const std::string& name) const;
    void renamed(int index, const Text& newName);
    void failed(int index, TextView report, int error);
    // Opens the entry's folder unless it is the one open; false, with the reason in the
    // handle, when it cannot be opened.
    bool openFolder(const Text& folder);

    std::unique_ptr<journal::BatchWriter> m_journal;
    UnfinishedRenames m_unfinished;
    std::vector<std::size_t> m_journalPlace; // list index to plan index
    bool m_journalRefused = false;
    RenameHook m_beforeRename;
    platform::Renamer m_renamer;
    platform::FolderHandle m_folder;
    bool m_folderKnown = false;
    Text m_folderText;
    std::string m_folderBytes; // with the separator at the end, for the hook's paths
    std::string m_newName, m_oldName;
    filelist::EntrySnapshot m_entry; // the entry in hand, its room kept from entry to entry
};

} // namespace morwick::operations
