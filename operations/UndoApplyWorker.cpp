#include "operations/UndoApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "journal/InParts.h"
#include "operations/Alongside.h"
#include "operations/FolderGroups.h"
#include "operations/FolderRuns.h"
#include "operations/InRanges.h"
#include "operations/JournalPlan.h"
#include "operations/Reports.h"
#include "operations/UndoDiskLook.h"
#include "operations/WorkerHost.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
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
    m_location = m_plan.current;
    m_moved.assign(count, false);
    m_leftAlone.assign(count, 0);
    m_error.assign(count, 0);
    for (const UndoMove& move : m_plan.moves)
        m_moved[move.entry] = true;
    for (const ExtraLink& link : m_plan.extraLinks)
        m_moved[link.entry] = true;
    setProgressMaximum(static_cast<int>(m_plan.moves.size() + m_plan.extraLinks.size()) +
                       list().count());
    beginJournal();
    removeExtraLinks();
    // Which list entries name a file the undo moves is known before the moves: it is found
    // while they are made.
    auto finding = alongside([this] { return findListed(); });
    reverseMoves();
    const std::vector<ListedFile> listed = finding.get();
    collectResult();
    // The files have moved whatever Stop said: every entry must follow its file.
    reportEntries(listed);
}

void UndoApplyWorker::beginJournal() {
    if (!m_journal)
        return;
    // Also with nothing to take back: the batch then counts as undone, and the next undo
    // looks at the one before it.
    // Encoded straight from the batch's texts, a part per thread: copying them into entries of
    // their own first cost more than writing them.
    const std::size_t count = m_plan.moves.size();
    const std::size_t parts = journal::partsFor(count, journal::EncodedInPartsFrom);
    const std::size_t chunk = (count + parts - 1) / parts;
    std::vector<std::string> lines(parts);
    journal::inParts(parts, [&](std::size_t part) {
        const std::size_t first = std::min(count, part * chunk);
        const std::size_t last = std::min(count, first + chunk);
        std::string& block = lines[part];
        std::size_t size = 0;
        for (std::size_t place = first; place < last; ++place) {
            const UndoMove& move = m_plan.moves[count - 1 - place];
            size += m_batch.plan[move.entry].folder.size() + move.to.size() + move.from.size() + 50;
        }
        block.reserve(size);
        for (std::size_t place = first; place < last; ++place) {
            const UndoMove& move = m_plan.moves[count - 1 - place];
            const journal::PlanEntry& entry = m_batch.plan[move.entry];
            journal::appendEntryLine(block, entry.folder, move.to, move.from, entry.device,
                                     entry.inode);
        }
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
}

bool UndoApplyWorker::reverseMove(Mover& mover, const UndoMove& move, int& error) {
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
        m_location[index] = move.from;
    else
        leaveAlone(index, error);
    return done;
}

void UndoApplyWorker::reverseMoves() {
    if (reverseInParallel())
        return;
    std::size_t place = 0; // in the undo's plan
    for (auto move = m_plan.moves.rbegin(); move != m_plan.moves.rend(); ++move, ++place) {
        stepProgress();
        const std::size_t index = move->entry;
        int error = 0;
        const bool done = !m_leftAlone[index] && reverseMove(m_mover, *move, error);
        if (!m_journal)
            continue;
        if (done)
            m_journal->renamed(place);
        else
            m_journal->failed(place, m_error[index]);
    }
}

namespace {

// A reverse move made by a thread of the pool, for the worker's thread to journal.
struct MovedBack {
    std::size_t place = 0;
    bool done = false;
    int error = 0;
};

} // namespace

bool UndoApplyWorker::reverseInParallel() {
    const std::size_t count = m_plan.moves.size();
    if (count < std::max<std::size_t>(m_parallelFrom, 2))
        return false;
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
        return false;
    for (std::size_t place = 0; place < count; ++place) {
        const std::vector<std::string>* names =
            directories.subfolders(static_cast<std::size_t>(folderOf[place]));
        const UndoMove& move = m_plan.moves[count - 1 - place];
        if (names && (std::find(names->begin(), names->end(), move.from) != names->end() ||
                      std::find(names->begin(), names->end(), move.to) != names->end()))
            return false;
    }
    int directoryCount = 0;
    const std::vector<int> directory = directories.directories(directoryCount);
    const int threads = folderThreads(count, static_cast<std::size_t>(directoryCount), 0);
    if (threads < 2)
        return false;
    std::vector<FolderGroup> groups(static_cast<std::size_t>(directoryCount));
    for (std::size_t place = 0; place < count; ++place)
        groups[static_cast<std::size_t>(directory[static_cast<std::size_t>(folderOf[place])])]
            .push_back(static_cast<int>(place));

    std::vector<Mover> movers(static_cast<std::size_t>(threads));
    int position = progressPosition();
    runFolderGroups<MovedBack>(
        groups, threads, [] { return true; },
        [&](int slot, const FolderGroup& group, std::size_t at, std::vector<MovedBack>& steps) {
            const int place = group[at];
            const UndoMove& move = m_plan.moves[count - 1 - static_cast<std::size_t>(place)];
            MovedBack step;
            step.place = static_cast<std::size_t>(place);
            int error = 0;
            step.done = !m_leftAlone[move.entry] &&
                        reverseMove(movers[static_cast<std::size_t>(slot)], move, error);
            step.error = m_error[move.entry];
            steps.push_back(step);
        },
        [&](std::vector<MovedBack>& steps) {
            for (const MovedBack& step : steps) {
                if (!m_journal)
                    continue;
                if (step.done)
                    m_journal->renamed(step.place);
                else
                    m_journal->failed(step.place, step.error);
            }
            position += static_cast<int>(steps.size());
            setProgressPosition(position);
        });
    return true;
}

void UndoApplyWorker::collectResult() {
    const std::size_t moved =
        static_cast<std::size_t>(std::count(m_moved.begin(), m_moved.end(), true));
    m_result->entries.reserve(moved);
    m_resultPlace.assign(m_batch.plan.size(), NotUndone);
    for (std::size_t index = 0; index < m_batch.plan.size(); ++index) {
        if (!m_moved[index])
            continue;
        // The batch's texts are not needed after this: they move into the result.
        journal::PlanEntry& entry = m_batch.plan[index];
        UndoneEntry done;
        done.folder = std::move(entry.folder);
        done.before = std::move(m_plan.current[index]);
        done.after = std::move(m_location[index]);
        done.target = std::move(entry.oldName);
        done.renamedBack = !m_leftAlone[index];
        done.error = m_error[index];
        if (done.renamedBack)
            ++m_result->renamedBack;
        else
            ++m_result->leftAlone;
        m_resultPlace[index] = m_result->entries.size();
        m_result->entries.push_back(std::move(done));
    }
}

namespace {

// Folders, then names before the undo, to plan entries.
using NamesByFolder =
    std::unordered_map<std::string_view, std::unordered_map<std::string_view, std::size_t>>;

// On one thread: the folder of the entries last looked up and its names, found once for the
// entries of one folder, and the bytes of the name in hand.
class EntryLookup {
public:
    explicit EntryLookup(const NamesByFolder& byName) : m_byName(byName) {}

    // The plan entry whose file the entry names; None for an entry that names no file the undo
    // moves.
    std::size_t find(const filelist::EntryView& e) {
        // Consecutive entries mostly share their folder: its names are found once for them.
        if (!m_folder || (e.folder != m_folder && *e.folder != *m_folder)) {
            m_folder = e.folder;
            const auto found = m_byName.find(text::toUtf8(text::includeSlash(*m_folder)));
            m_names = found == m_byName.end() ? nullptr : &found->second;
        }
        if (!m_names)
            return None;
        m_key.clear();
        appendNameBytes(m_key, e.originalName);
        const auto found = m_names->find(m_key);
        return found == m_names->end() ? None : found->second;
    }
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

private:
    const NamesByFolder& m_byName;
    filelist::FolderText m_folder;
    const std::unordered_map<std::string_view, std::size_t>* m_names = nullptr;
    std::string m_key;
};

} // namespace

std::vector<UndoApplyWorker::ListedFile> UndoApplyWorker::findListed() {
    // Read only: the moves change neither the batch's folders nor the names before the undo.
    NamesByFolder byName;
    std::unordered_map<std::string_view, std::size_t>* names = nullptr;
    std::string_view namesFolder;
    for (std::size_t index = 0; index < m_batch.plan.size(); ++index) {
        if (!m_moved[index])
            continue;
        const std::string& folder = m_batch.plan[index].folder;
        if (!names || namesFolder != folder) {
            names = &byName[folder];
            namesFolder = folder;
        }
        names->emplace(m_plan.current[index], index);
    }
    // The list is read on a few threads, each a range in runs read in one hold of its lock.
    constexpr int Run = 512;
    const int entries = list().count();
    std::vector<std::vector<ListedFile>> found(threadsFor(static_cast<std::size_t>(entries)));
    inRanges(static_cast<std::size_t>(entries), [&](std::size_t range, std::size_t first,
                                                    std::size_t last) {
        EntryLookup lookup(byName);
        std::vector<ListedFile>& mine = found[range];
        for (auto runFirst = static_cast<int>(first); runFirst < static_cast<int>(last);
             runFirst += Run) {
            const int runLast = std::min(static_cast<int>(last), runFirst + Run);
            list().readEntries(runFirst, runLast, [&](int index, const filelist::EntryView& e) {
                if (const std::size_t planned = lookup.find(e); planned != EntryLookup::None)
                    mine.push_back({index, planned});
            });
        }
    });
    std::vector<ListedFile> listed;
    for (std::vector<ListedFile>& range : found)
        listed.insert(listed.end(), range.begin(), range.end());
    return listed;
}

// The names after the undo are made on a few threads, the outcomes written here in list order.
void UndoApplyWorker::reportEntries(const std::vector<ListedFile>& listed) {
    std::vector<Text> after(listed.size());
    inRanges(listed.size(), [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i)
            after[i] = text::fromUtf8(m_result->entries[m_resultPlace[listed[i].planned]].after);
    });
    int index = 0;
    const auto reach = [&](int end) {
        for (; index < end; ++index) {
            (void)nextEntry();
            stepProgress();
        }
    };
    for (std::size_t i = 0; i < listed.size(); ++i) {
        reach(listed[i].index + 1);
        reportEntry(listed[i].index, m_result->entries[m_resultPlace[listed[i].planned]], after[i]);
    }
    reach(list().count());
}

void UndoApplyWorker::reportEntry(int index, const UndoneEntry& done, const Text& after) {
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
