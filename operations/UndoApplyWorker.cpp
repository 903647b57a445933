#include "operations/UndoApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "journal/InParts.h"
#include "operations/Alongside.h"
#include "operations/FolderGroups.h"
#include "operations/FolderRuns.h"
#include "operations/Reports.h"
#include "operations/UndoDiskLook.h"
#include "operations/WorkerHost.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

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

bool UndoApplyWorker::Mover::openFolder(const std::string& path) {
    if (folderKnown && path == folderBytes)
        return folder.isOpen();
    folderBytes = path;
    folderKnown = true;
    return folder.open(path);
}

bool UndoApplyWorker::Mover::holds(const journal::PlanEntry& entry, const std::string& name) {
    if (name.empty() || (entry.device == 0 && entry.inode == 0) || !openFolder(entry.folder))
        return false;
    struct stat st;
    return fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           static_cast<std::uint64_t>(st.st_dev) == entry.device &&
           static_cast<std::uint64_t>(st.st_ino) == entry.inode;
}

void UndoApplyWorker::execute() {
    m_result->undone = m_batch.header.id;
    // For a batch cut short, the disk is looked at on a few threads, each with a look of its own.
    m_plan = planUndoOnThreads(m_batch, folderDiskLook);
    const std::size_t count = m_batch.plan.size();
    m_location.assign(count, nullptr);
    m_moved.assign(count, false);
    m_left.assign(count, 0);
    m_leftAlone.assign(count, 0);
    m_error.assign(count, 0);
    for (const UndoMove& move : m_plan.moves) {
        m_moved[move.entry] = true;
        ++m_left[move.entry];
    }
    for (const ExtraLink& link : m_plan.extraLinks)
        m_moved[link.entry] = true;
    m_resultPlace.assign(count, 0);
    std::size_t moved = 0;
    for (std::size_t index = 0; index < count; ++index)
        if (m_moved[index])
            m_resultPlace[index] = moved++;
    setProgressMaximum(static_cast<int>(m_plan.moves.size() + m_plan.extraLinks.size()) +
                       list().count());
    // The list's entries naming a moved file, and the moves by folder, are found while the
    // journal is written: neither reads what it writes, nor what the moves change. The result's
    // room is made there too: it is first written once the list's entries are known.
    auto finding = alongside([this, moved] {
        m_done.resize(moved);
        return findListedFiles(list(), m_batch, m_plan.current, m_moved);
    });
    auto grouping = alongside([this] { return groupMoves(); });
    beginJournal();
    const MoveGroups groups = grouping.get();
    if (groups.threads < 2) {
        knowListed(finding.get());
        removeExtraLinks();
        reverseSerially();
    } else {
        // The moves need not wait for the list: the outcomes wait for it instead.
        removeExtraLinks();
        reverseInParallel(groups, finding);
    }
    if (!m_listedKnown)
        knowListed(finding.get());
    for (const UndoneEntry& done : m_done)
        ++(done.renamedBack ? m_result->renamedBack : m_result->leftAlone);
    m_result->entries = std::move(m_done);
    // Every entry's outcome is written as its file settles; the bar then passes the list.
    for (int index = 0; index < list().count(); ++index) {
        (void)nextEntry();
        stepProgress();
    }
}

void UndoApplyWorker::beginJournal() {
    if (!m_journal)
        return;
    // Also with nothing to take back: the batch then counts as undone, and the next undo
    // looks at the one before it.
    // Encoded straight from the batch's texts, a part per thread: copying them into entries of
    // their own first cost more than writing them.
    const std::size_t count = m_plan.moves.size();
    const auto moveAt = [&](std::size_t place) -> const UndoMove& {
        return m_plan.moves[count - 1 - place];
    };
    std::vector<std::string> lines = journal::encodeInParts(
        count,
        [&](std::size_t place) {
            const UndoMove& move = moveAt(place);
            return m_batch.plan[move.entry].folder.size() + move.to.size() + move.from.size() + 50;
        },
        [&](std::string& block, std::size_t place) {
            const UndoMove& move = moveAt(place);
            const journal::PlanEntry& entry = m_batch.plan[move.entry];
            journal::appendEntryLine(block, entry.folder, move.to, move.from, entry.device,
                                     entry.inode);
        });
    if (!m_journal->begin(std::move(lines), count)) {
        m_refused = true;
        throw std::runtime_error("cannot write the journal: " + m_journal->error());
    }
}

void UndoApplyWorker::leaveAlone(std::size_t entry, int error) {
    m_leftAlone[entry] = 1;
    if (m_error[entry] == 0)
        m_error[entry] = error;
}

// Only where both names still hold the file is the later one an extra link: the file keeps
// its earlier name.
void UndoApplyWorker::removeExtraLinks() {
    for (const ExtraLink& link : m_plan.extraLinks) {
        stepProgress();
        const journal::PlanEntry& entry = m_batch.plan[link.entry];
        if (!m_mover.holds(entry, link.name) || !m_mover.holds(entry, link.kept)) {
            leaveAlone(link.entry, m_mover.folder.isOpen() ? 0 : m_mover.folder.error());
            continue;
        }
        if (m_beforeRename)
            m_beforeRename(entry.folder + link.name, {});
        if (unlinkat(m_mover.folder.fd(), link.name.c_str(), 0) != 0)
            leaveAlone(link.entry, errno);
    }
    // An entry with nothing but its links to take back is where it stays (an entry's links
    // are next to each other).
    const std::vector<ExtraLink>& links = m_plan.extraLinks;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::size_t entry = links[i].entry;
        if (m_left[entry] == 0 && (i + 1 == links.size() || links[i + 1].entry != entry))
            settled(entry, nameAfter(entry));
    }
}

bool UndoApplyWorker::reverseMove(Mover& mover, UndoMove& move, int& error) {
    const std::size_t index = move.entry;
    const journal::PlanEntry& entry = m_batch.plan[index];
    error = 0;
    bool done = false;
    if (!mover.openFolder(entry.folder)) {
        error = mover.folder.error();
    } else if (!mover.holds(entry, move.to)) {
        // Gone, or another file now has the name: it is not the batch's to move.
        struct stat st;
        if (fstatat(mover.folder.fd(), move.to.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            error = errno;
    } else {
        if (m_beforeRename)
            m_beforeRename(entry.folder + move.to, entry.folder + move.from);
        const platform::RenameOutcome outcome = mover.renamer.rename(
            mover.folder.fd(), mover.folder.device(), move.to.c_str(), move.from.c_str());
        done = outcome.ok();
        if (!done)
            error = outcome.error != 0 || outcome.result != platform::RenameResult::TargetExists
                        ? outcome.error
                        : EEXIST;
    }
    if (done)
        m_location[index] = &move.from;
    else
        leaveAlone(index, error);
    return done;
}

bool UndoApplyWorker::settle(std::size_t entry) {
    return --m_left[entry] == 0;
}

const std::string& UndoApplyWorker::location(std::size_t entry) const {
    return m_location[entry] ? *m_location[entry] : m_plan.current[entry];
}

Text UndoApplyWorker::nameAfter(std::size_t entry) const {
    // Left alone part of the way back, the file still moved.
    if (m_leftAlone[entry] && m_location[entry] == nullptr)
        return {};
    return text::fromUtf8(location(entry));
}

void UndoApplyWorker::settled(std::size_t entry, Text after) {
    if (m_listedKnown)
        conclude(entry, after);
    else
        m_waiting.emplace_back(entry, std::move(after));
}

void UndoApplyWorker::knowListed(ListedFiles listed) {
    m_listed = std::move(listed);
    m_listedKnown = true;
    for (const auto& [entry, after] : m_waiting)
        conclude(entry, after);
    m_waiting.clear();
    m_waiting.shrink_to_fit();
}

void UndoApplyWorker::conclude(std::size_t entry, const Text& after) {
    for (std::size_t at = m_listed.first[entry]; at < m_listed.first[entry + 1]; ++at) {
        const int index = m_listed.at[at];
        if (!m_leftAlone[entry]) {
            filelist::EntryOutcome outcome(reports::RenamedBack, filelist::StateImage::Done);
            outcome.originalName = after;
            outcome.name = after;
            list().writeOutcome(index, outcome);
            continue;
        }
        filelist::EntryOutcome outcome(reports::NotRenamedBack, filelist::StateImage::Failed);
        outcome.error = m_error[entry];
        if (m_location[entry] != nullptr)
            outcome.originalName = after; // the file got part of the way back
        list().writeOutcome(index, outcome);
    }
    // The batch's texts of the entry are not needed after this (the look-ups of the list that
    // point into them are done): they move into the result.
    journal::PlanEntry& planned = m_batch.plan[entry];
    UndoneEntry& done = m_done[m_resultPlace[entry]];
    done.folder = std::move(planned.folder);
    done.after = m_location[entry] ? std::move(*m_location[entry]) : m_plan.current[entry];
    done.before = std::move(m_plan.current[entry]);
    done.target = std::move(planned.oldName);
    done.renamedBack = !m_leftAlone[entry];
    done.error = m_error[entry];
}

void UndoApplyWorker::reverseSerially() {
    std::size_t place = 0; // in the undo's plan
    for (auto move = m_plan.moves.rbegin(); move != m_plan.moves.rend(); ++move, ++place) {
        stepProgress();
        const std::size_t index = move->entry;
        int error = 0;
        const bool done = !m_leftAlone[index] && reverseMove(m_mover, *move, error);
        if (m_journal) {
            if (done)
                m_journal->renamed(place);
            else
                m_journal->failed(place, m_error[index]);
        }
        if (settle(index))
            settled(index, nameAfter(index));
    }
}

UndoApplyWorker::MoveGroups UndoApplyWorker::groupMoves() const {
    MoveGroups none;
    const std::size_t count = m_plan.moves.size();
    if (count < std::max<std::size_t>(m_parallelFrom, 2))
        return none;
    // The moves by folder, in the undo's order: the last move of the batch first.
    std::vector<std::string> folders;
    std::unordered_map<std::string_view, int> byFolder;
    std::vector<int> folderOf(count);
    for (std::size_t place = 0; place < count; ++place) {
        const std::string& folder = m_batch.plan[m_plan.moves[count - 1 - place].entry].folder;
        auto [at, added] = byFolder.try_emplace(folder, static_cast<int>(folders.size()));
        if (added)
            folders.push_back(folder);
        folderOf[place] = at->second;
    }
    FolderDirectories directories;
    if (folders.size() < 2 || !directories.setFolders(folders))
        return none;
    for (std::size_t place = 0; place < count; ++place) {
        const std::vector<std::string>* names =
            directories.subfolders(static_cast<std::size_t>(folderOf[place]));
        const UndoMove& move = m_plan.moves[count - 1 - place];
        if (names && (std::find(names->begin(), names->end(), move.from) != names->end() ||
                      std::find(names->begin(), names->end(), move.to) != names->end()))
            return none;
    }
    int directoryCount = 0;
    const std::vector<int> directory = directories.directories(directoryCount);
    MoveGroups moves;
    moves.threads = folderThreads(count, static_cast<std::size_t>(directoryCount), 0);
    if (moves.threads < 2)
        return none;
    moves.groups.resize(static_cast<std::size_t>(directoryCount));
    for (std::size_t place = 0; place < count; ++place)
        moves.groups[static_cast<std::size_t>(directory[static_cast<std::size_t>(folderOf[place])])]
            .push_back(static_cast<int>(place));
    return moves;
}

namespace {

// A reverse move made by a thread of the pool, for the worker's thread to journal; with the
// entry's outcome once the file has settled.
struct MovedBack {
    std::size_t place = 0;
    bool done = false;
    bool settled = false;
    int error = 0;
    Text after; // where the list follows the settled file
};

} // namespace

void UndoApplyWorker::reverseInParallel(const MoveGroups& moves,
                                        std::future<ListedFiles>& finding) {
    const std::size_t count = m_plan.moves.size();
    std::vector<Mover> movers(static_cast<std::size_t>(moves.threads));
    int position = progressPosition();
    runFolderGroups<MovedBack>(
        moves.groups, moves.threads, [] { return true; },
        [&](int slot, const FolderGroup& group, std::size_t at, std::vector<MovedBack>& steps) {
            const int place = group[at];
            UndoMove& move = m_plan.moves[count - 1 - static_cast<std::size_t>(place)];
            MovedBack step;
            step.place = static_cast<std::size_t>(place);
            int error = 0;
            step.done = !m_leftAlone[move.entry] &&
                        reverseMove(movers[static_cast<std::size_t>(slot)], move, error);
            step.error = m_error[move.entry];
            // An entry's moves are all in its folder, on this thread.
            step.settled = settle(move.entry);
            if (step.settled)
                step.after = nameAfter(move.entry);
            steps.push_back(std::move(step));
        },
        [&](std::vector<MovedBack>& steps) {
            if (!m_listedKnown &&
                finding.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                knowListed(finding.get());
            for (MovedBack& step : steps) {
                const std::size_t entry = m_plan.moves[count - 1 - step.place].entry;
                if (m_journal) {
                    if (step.done)
                        m_journal->renamed(step.place);
                    else
                        m_journal->failed(step.place, step.error);
                }
                if (step.settled)
                    settled(entry, std::move(step.after));
            }
            position += static_cast<int>(steps.size());
            setProgressPosition(position);
        });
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
