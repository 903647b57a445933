#include "operations/UndoApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/JournalPlan.h"
#include "operations/Reports.h"
#include "operations/UndoDiskLook.h"
#include "operations/WorkerHost.h"
#include "text/TextTools.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::operations {

UndoApplyWorker::UndoApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                                 journal::Batch batch,
                                 std::unique_ptr<journal::BatchWriter> journal,
                                 std::shared_ptr<UndoResult> result)
    : ListWorker(list, undo), m_batch(std::move(batch)), m_journal(std::move(journal)),
      m_result(result ? std::move(result) : std::make_shared<UndoResult>()) {}

void UndoApplyWorker::prepare() {
    setProgressMaximum(list().count());
}

bool UndoApplyWorker::openFolder(const std::string& folder) {
    if (m_folderKnown && folder == m_folderBytes)
        return m_folder.isOpen();
    m_folderBytes = folder;
    m_folderKnown = true;
    return m_folder.open(folder);
}

bool UndoApplyWorker::holds(const journal::PlanEntry& entry, const std::string& name) {
    if (name.empty() || (entry.device == 0 && entry.inode == 0) || !openFolder(entry.folder))
        return false;
    struct stat st;
    return fstatat(m_folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           static_cast<std::uint64_t>(st.st_dev) == entry.device &&
           static_cast<std::uint64_t>(st.st_ino) == entry.inode;
}

void UndoApplyWorker::execute() {
    m_result->undone = m_batch.header.id;
    // For a batch cut short, the disk is looked at on a few threads, each with a look of its own.
    m_plan = planUndoOnThreads(m_batch, folderDiskLook);
    const std::size_t count = m_batch.plan.size();
    m_location = m_plan.current;
    m_moved.assign(count, false);
    m_leftAlone.assign(count, false);
    m_error.assign(count, 0);
    for (const UndoMove& move : m_plan.moves)
        m_moved[move.entry] = true;
    for (const ExtraLink& link : m_plan.extraLinks)
        m_moved[link.entry] = true;
    setProgressMaximum(static_cast<int>(m_plan.moves.size() + m_plan.extraLinks.size()) +
                       list().count());
    beginJournal();
    removeExtraLinks();
    reverseMoves();
    collectResult();
    // The files have moved whatever Stop said: every entry must follow its file.
    const int entries = list().count();
    for (int index = 0; index < entries; ++index) {
        (void)nextEntry();
        stepProgress();
        reportEntry(index);
    }
}

void UndoApplyWorker::beginJournal() {
    if (!m_journal)
        return;
    // Also with nothing to take back: the batch then counts as undone, and the next undo
    // looks at the one before it.
    std::vector<journal::PlanEntry> reverse;
    reverse.reserve(m_plan.moves.size());
    for (auto move = m_plan.moves.rbegin(); move != m_plan.moves.rend(); ++move) {
        const journal::PlanEntry& entry = m_batch.plan[move->entry];
        reverse.push_back({entry.folder, move->to, move->from, entry.device, entry.inode});
    }
    if (!m_journal->begin(reverse)) {
        m_refused = true;
        throw std::runtime_error("cannot write the journal: " + m_journal->error());
    }
}

void UndoApplyWorker::leaveAlone(std::size_t entry, int error) {
    m_leftAlone[entry] = true;
    if (m_error[entry] == 0)
        m_error[entry] = error;
}

// Only where both names still hold the file is the later one an extra link: the file keeps
// its earlier name.
void UndoApplyWorker::removeExtraLinks() {
    for (const ExtraLink& link : m_plan.extraLinks) {
        stepProgress();
        const journal::PlanEntry& entry = m_batch.plan[link.entry];
        if (!holds(entry, link.name) || !holds(entry, link.kept)) {
            leaveAlone(link.entry, m_folder.isOpen() ? 0 : m_folder.error());
            continue;
        }
        if (m_beforeRename)
            m_beforeRename(entry.folder + link.name, {});
        if (unlinkat(m_folder.fd(), link.name.c_str(), 0) != 0)
            leaveAlone(link.entry, errno);
    }
}

void UndoApplyWorker::reverseMoves() {
    std::size_t place = 0; // in the undo's plan
    for (auto move = m_plan.moves.rbegin(); move != m_plan.moves.rend(); ++move, ++place) {
        stepProgress();
        const std::size_t index = move->entry;
        const journal::PlanEntry& entry = m_batch.plan[index];
        int error = 0;
        bool done = false;
        if (!m_leftAlone[index]) {
            if (!openFolder(entry.folder)) {
                error = m_folder.error();
            } else if (!holds(entry, move->to)) {
                // Gone, or another file now has the name: it is not the batch's to move.
                struct stat st;
                if (fstatat(m_folder.fd(), move->to.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                    error = errno;
            } else {
                if (m_beforeRename)
                    m_beforeRename(entry.folder + move->to, entry.folder + move->from);
                const platform::RenameOutcome outcome = m_renamer.rename(
                    m_folder.fd(), m_folder.device(), move->to.c_str(), move->from.c_str());
                done = outcome.ok();
                if (!done)
                    error =
                        outcome.error != 0 || outcome.result != platform::RenameResult::TargetExists
                            ? outcome.error
                            : EEXIST;
            }
            if (done)
                m_location[index] = move->from;
            else
                leaveAlone(index, error);
        }
        if (!m_journal)
            continue;
        if (done)
            m_journal->renamed(place);
        else
            m_journal->failed(place, m_error[index]);
    }
}

void UndoApplyWorker::collectResult() {
    m_byName.reserve(m_batch.plan.size());
    for (std::size_t index = 0; index < m_batch.plan.size(); ++index) {
        if (!m_moved[index])
            continue;
        const journal::PlanEntry& entry = m_batch.plan[index];
        UndoneEntry done;
        done.folder = entry.folder;
        done.before = m_plan.current[index];
        done.after = m_location[index];
        done.target = entry.oldName;
        done.renamedBack = !m_leftAlone[index];
        done.error = m_error[index];
        if (done.renamedBack)
            ++m_result->renamedBack;
        else
            ++m_result->leftAlone;
        m_byName.emplace(entry.folder + done.before, m_result->entries.size());
        m_result->entries.push_back(std::move(done));
    }
}

void UndoApplyWorker::reportEntry(int index) {
    if (!list().snapshot(index, m_entry))
        return;
    // Consecutive entries mostly share their folder: its bytes are made once for them.
    if (!m_entryFolderKnown || m_entry.folderText() != m_entryFolder) {
        m_entryFolder = m_entry.folderText();
        m_entryFolderBytes = text::toUtf8(text::includeSlash(m_entryFolder));
        m_entryFolderKnown = true;
    }
    m_entryKey.assign(m_entryFolderBytes);
    appendNameBytes(m_entryKey, m_entry.originalName);
    const auto found = m_byName.find(m_entryKey);
    if (found == m_byName.end())
        return;
    const UndoneEntry& done = m_result->entries[found->second];
    const Text after = text::fromUtf8(done.after);
    if (done.renamedBack) {
        filelist::EntryOutcome outcome(reports::RenamedBack, filelist::StateImage::Done);
        outcome.originalName = after;
        outcome.name = after;
        list().writeOutcome(index, outcome);
        return;
    }
    filelist::EntryOutcome outcome(reports::NotRenamedBack, filelist::StateImage::Failed);
    outcome.error = done.error;
    if (done.after != done.before)
        outcome.originalName = after; // the file got part of the way back
    list().writeOutcome(index, outcome);
}

// The renames cannot be undone by the list's history, which no longer describes the disk.
void UndoApplyWorker::finish() {
    if (m_journal && m_journal->began())
        m_journal->end();
    if (!m_refused)
        undo().clear();
    host().showRenamedBack(m_result->renamedBack, m_result->leftAlone);
}

} // namespace morwick::operations
