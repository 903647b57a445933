#include "operations/ApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Alongside.h"
#include "operations/FolderGroups.h"
#include "operations/FolderRuns.h"
#include "operations/JournalPlan.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace morwick::operations {

ApplyWorker::ApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void ApplyWorker::prepare() {
    setProgressMaximum(list().count());
}

void ApplyWorker::execute() {
    if (applyInParallel(groupWhileJournalling()))
        return;
    EntryRenamer renamer(m_unfinished, m_beforeRename);
    ListRecords records(list(), m_journal.get(), m_journalPlace);
    runEntryLoop(false, false, [&](int index) { renamer.apply(list(), index, records); });
}

// The renames cannot be undone, and the earlier list changes no longer describe the disk.
void ApplyWorker::finish() {
    if (m_journal && m_journal->began())
        m_journal->end();
    if (!m_journalRefused)
        undo().clear();
}

void ApplyWorker::beginJournal() {
    JournalPlan plan = planApply(list());
    if (plan.planned == 0) {
        // Nothing will be renamed: no batch to remember.
        m_journal->discard();
        m_journal.reset();
        return;
    }
    if (!m_journal->begin(std::move(plan.lines), plan.planned)) {
        m_journalRefused = true;
        throw std::runtime_error("cannot write the journal: " + m_journal->error());
    }
    m_journalPlace = std::move(plan.place);
}

std::vector<FolderGroup> ApplyWorker::groupWhileJournalling() {
    if (!m_journal)
        return groupByFolder(list(), m_parallelFrom);
    if (static_cast<std::size_t>(list().count()) < m_parallelFrom) {
        beginJournal();
        return {};
    }
    // Both only read the list and the disk: the folders are grouped while the plan is made and
    // synced.
    auto grouping = alongside([this] { return groupByFolder(list(), m_parallelFrom); });
    beginJournal();
    return grouping.get();
}

bool ApplyWorker::applyInParallel(const std::vector<FolderGroup>& groups) {
    const int threads =
        folderThreads(static_cast<std::size_t>(list().count()), groups.size(), m_parallelFrom);
    if (threads < 2)
        return false;
    std::deque<EntryRenamer> renamers;
    for (int slot = 0; slot < threads; ++slot)
        renamers.emplace_back(m_unfinished, m_beforeRename);
    std::vector<BufferedRecords> buffered(static_cast<std::size_t>(threads));
    // Each thread reads its entries a run at a time: one hold of the list's lock for many.
    constexpr std::size_t ReadRun = 64;
    std::vector<std::vector<filelist::EntrySnapshot>> read(
        static_cast<std::size_t>(threads), std::vector<filelist::EntrySnapshot>(ReadRun));
    ListRecords direct(list(), m_journal.get(), m_journalPlace);
    int position = 0;
    runFolderGroups<RecordStep>(
        groups, threads, [this] { return nextEntryShared(); },
        [&](int slot, const FolderGroup& group, std::size_t at, std::vector<RecordStep>& steps) {
            const auto thread = static_cast<std::size_t>(slot);
            std::vector<filelist::EntrySnapshot>& entries = read[thread];
            if (at % ReadRun == 0)
                list().snapshots(group.data() + at, std::min(ReadRun, group.size() - at),
                                 entries.data());
            BufferedRecords& records = buffered[thread];
            records.setSteps(steps);
            renamers[thread].apply(group[at], entries[at % ReadRun], records);
        },
        [&](std::vector<RecordStep>& steps) {
            position += replay(steps, direct, true);
            setProgressPosition(position);
        });
    return true;
}

} // namespace morwick::operations
