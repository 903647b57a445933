#pragma once

// Undoing an applied batch: every file the batch moved goes back to the name it had, by the
// batch's moves reversed (operations/UndoPlan.h), never replacing a file.
//
// Before each reverse move the file at its source must be the one the batch moved (device and
// inode as journalled); where it is not, or where another file took the name meanwhile, that
// file is left where it is, with its remaining moves, and reported. The undo is journalled like
// any batch: its plan is the reverse moves, so that it can itself be undone.
//
// The list's entries that name a file where the batch left it follow it back ("Renamed back"),
// or say "Not renamed back"; the undo history is emptied when the run ends. Stop does not break
// an undo off: half of it would leave a batch that is neither applied nor undone.

#include "filelist/FileEntry.h"
#include "filelist/StoredEntry.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "operations/FolderRuns.h"
#include "operations/ListWorker.h"
#include "operations/UndoListed.h"
#include "operations/UndoPlan.h"
#include "operations/UndoResult.h"
#include "platform/FolderHandle.h"
#include "platform/Rename.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morwick::operations {

class UndoApplyWorker : public ListWorker {
public:
    // journal: opened (kind Undo, undoes the batch's id) on the owner thread; result: filled in
    // by the run, to be read once it has ended.
    UndoApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo, journal::Batch batch,
                    std::unique_ptr<journal::BatchWriter> journal,
                    std::shared_ptr<UndoResult> result);

    // Test seam, set before the start: called on the worker thread right before each reverse
    // move, with its source and target paths.
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;
    void setBeforeRename(RenameHook hook) { m_beforeRename = std::move(hook); }

    // From this many reverse moves in two folders or more, folders are moved back side by side
    // (the hook is then called on the thread moving).
    static constexpr std::size_t ParallelFrom = 2048;
    // Test seam, set before the start: another such threshold.
    void setParallelFrom(std::size_t moves) { m_parallelFrom = moves; }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // The reverse moves, last move first, written as the undo's plan.
    void beginJournal();
    void removeExtraLinks();
    // The reverse moves by folder, for the threads moving them back; no threads where they
    // must stay on this one.
    struct MoveGroups {
        std::vector<FolderGroup> groups; // places in the undo's plan
        int threads = 0;
    };
    MoveGroups groupMoves() const;
    void reverseSerially();
    // finding: the list's entries naming the moved files, taken once ready.
    void reverseInParallel(const MoveGroups& groups, std::future<ListedFiles>& finding);
    // After each move of an entry, taken back or not: true once it was the entry's last, and
    // where the file will stay is known.
    bool settle(std::size_t entry);
    // The name of the entry's file as the undo goes.
    const std::string& location(std::size_t entry) const;
    // Where the list's entries follow a settled plan entry's file: its name, once it moved;
    // empty where it never left.
    Text nameAfter(std::size_t entry) const;
    // A plan entry settled, with its nameAfter: the list's entries naming its file are told,
    // or will be once they are known.
    void settled(std::size_t entry, Text after);
    void knowListed(ListedFiles listed);
    // What the list's entries naming a settled plan entry say, and its result.
    void conclude(std::size_t entry, const Text& after);
    void leaveAlone(std::size_t entry, int error);
    // What moves files back, one per thread: its renamer and open folder.
    struct Mover {
        platform::Renamer renamer;
        platform::FolderHandle folder;
        std::string folderBytes;
        bool folderKnown = false;

        // False, with the reason in the handle, when the folder cannot be opened.
        bool openFolder(const std::string& path);
        bool holds(const journal::PlanEntry& entry, const std::string& name);
    };
    // The move at place of the undo's plan; false, with the reason in error, where the file
    // is left alone.
    bool reverseMove(Mover& mover, UndoMove& move, int& error);

    journal::Batch m_batch;
    std::unique_ptr<journal::BatchWriter> m_journal;
    std::shared_ptr<UndoResult> m_result;
    RenameHook m_beforeRename;
    UndoPlan m_plan;
    // Each plan entry's name as the undo goes: the source of its last move taken back; none
    // while it is where the batch left it.
    std::vector<std::string*> m_location;
    std::vector<bool> m_moved;       // the entry has moves or an extra link to take back
    std::vector<std::size_t> m_left; // each entry's moves not yet taken back or passed over
    ListedFiles m_listed;
    bool m_listedKnown = false;
    std::vector<std::pair<std::size_t, Text>> m_waiting; // settled before m_listed was known
    std::vector<UndoneEntry> m_done;                     // the result's entries, in plan order
    std::vector<std::size_t> m_resultPlace;              // each moved plan entry's place in them
    std::vector<char> m_leftAlone; // bytes, each written by the thread of its folder
    std::vector<int> m_error;
    bool m_refused = false;
    Mover m_mover; // of this thread
    std::size_t m_parallelFrom = ParallelFrom;
};

} // namespace morwick::operations
