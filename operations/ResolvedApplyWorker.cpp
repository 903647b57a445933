#include "operations/ResolvedApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Alongside.h"
#include "operations/FolderGroups.h"
#include "operations/FolderRuns.h"
#include "operations/InRanges.h"
#include "operations/JournalPlan.h"
#include "operations/NameRuns.h"
#include "operations/Reports.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace morwick::operations {

ResolvedApplyWorker::ResolvedApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo), m_mover(list, m_beforeRename, nullptr) {}

void ResolvedApplyWorker::prepare() {
    setProgressMaximum(list().count());
}

// The renames cannot be undone, and the earlier list changes no longer describe the disk.
void ResolvedApplyWorker::finish() {
    if (m_journal && m_journal->began())
        m_journal->end();
    if (!m_journalRefused)
        undo().clear();
}

void ResolvedApplyWorker::execute() {
    m_mover.setEvents(m_events);
    ListRecords unplanned(list(), nullptr, m_journalPlace);
    m_mover.setRecords(unplanned);
    std::vector<PlanEntry> entries;
    classify(entries);
    // The journal's lines are made while the moves are planned: both only read the entries and
    // the disk.
    auto lines = alongside([&] { return encodeEntryLines(entries); }, m_journal != nullptr);
    const RenamePlan plan = planRenames(
        entries,
        [this](const std::string& folder, const std::string& name) {
            return m_mover.openFolderBytes(folder) && m_mover.nameTaken(name);
        },
        FreeEnds::LeftToTheRename);
    // The groups of a batch large enough for them are made while the journal's beginning waits
    // on the disk.
    int threads = 0;
    auto grouping = alongside([&] { return parallelGroups(plan, entries, threads); },
                              !m_events && plan.moves.size() >= m_parallelFrom);
    if (m_journal)
        beginJournal(plan, entries, lines.get());
    const std::vector<FolderGroup> groups = grouping.get();
    ListRecords records(list(), m_journal.get(), m_journalPlace);
    m_mover.setRecords(records);
    for (const std::size_t entry : plan.taken) {
        m_mover.failed(entries[entry].index, reports::FileAlreadyExists, 0);
        stepProgress();
    }
    if (!groups.empty()) {
        moveInParallel(plan, entries, groups, threads, records);
        return;
    }
    const auto step = [this] { stepProgress(); };
    for (std::size_t first = 0; first < plan.moves.size();) {
        if (!nextEntry())
            return;
        first = m_mover.run(plan, entries, first, step);
    }
}

void ResolvedApplyWorker::beginJournal(const RenamePlan& plan,
                                       const std::vector<PlanEntry>& entries,
                                       const EntryLines& lines) {
    JournalPlan journalPlan = planResolved(plan, entries, lines, list().count());
    if (journalPlan.planned == 0) {
        // Nothing will be renamed: no batch to remember.
        m_journal->discard();
        m_journal.reset();
        return;
    }
    if (!m_journal->begin(std::move(journalPlan.lines), journalPlan.planned)) {
        m_journalRefused = true;
        throw std::runtime_error("cannot write the journal: " + m_journal->error());
    }
    m_journalPlace = std::move(journalPlan.place);
}

namespace {

enum class Verdict : std::uint8_t { Unlisted, Unallowed, Unchanged, FolderFailed, ToPlan };

// An entry as the plan takes it, read on one of the threads.
struct Classified {
    Verdict verdict = Verdict::Unlisted;
    int error = 0;   // FolderFailed: why
    PlanEntry entry; // folder, names and case for the plan
};

// Reads and judges the entries from first to before last into out, one for each, in order.
void classifyRange(const filelist::FileList& list, int first, int last,
                   std::vector<Classified>& out) {
    // Made here, on the range's own thread: the room of a long list costs time to take.
    out.resize(static_cast<std::size_t>(last - first));
    filelist::FolderText folder; // the folder converted last, shared by the entries of a folder
    std::string folderBytes;
    platform::FolderHandle handle; // that folder, opened to tell one that cannot be
    readNameRuns(
        list, first, last,
        [&](int index, const ReadNames& read) {
            if (!read.listed)
                return true;
            Classified& c = out[static_cast<std::size_t>(index - first)];
            c.verdict = Verdict::Unchanged;
            if (!text::isValidFileName(read.name)) {
                c.verdict = Verdict::Unallowed;
                return true;
            }
            if (read.name == read.originalName)
                return true;
            appendNameBytes(c.entry.oldName, read.originalName);
            appendNameBytes(c.entry.newName, read.name);
            // Texts that spell the same bytes differently name the same file.
            if (c.entry.oldName == c.entry.newName)
                return true;
            if (!folder || (read.folder != folder && *read.folder != *folder)) {
                folder = read.folder;
                folderBytes = text::toUtf8(text::includeSlash(*folder));
                handle.open(folderBytes);
            }
            if (!handle.isOpen()) {
                c.verdict = Verdict::FolderFailed;
                c.error = handle.error();
                return true;
            }
            c.verdict = Verdict::ToPlan;
            c.entry.index = index;
            c.entry.folder = folderBytes;
            c.entry.caseOnly = text::sameTextAscii(read.name, read.originalName);
            return true;
        },
        [](int) {});
}

} // namespace

void ResolvedApplyWorker::classify(std::vector<PlanEntry>& entries) {
    const int count = list().count();
    const auto size = static_cast<std::size_t>(count);
    // The room of a long list's entries is taken, its pages touched, while they are read.
    auto room = alongside([size] { return std::vector<PlanEntry>(size); }, threadsFor(size) > 1);
    std::vector<std::vector<Classified>> ranges(threadsFor(size));
    inRanges(size, [&](std::size_t range, std::size_t first, std::size_t last) {
        classifyRange(list(), static_cast<int>(first), static_cast<int>(last), ranges[range]);
    });
    // Each range's entries to plan are moved to their place on the range's own thread.
    std::vector<std::size_t> offsets;
    std::size_t planned = 0;
    for (const std::vector<Classified>& range : ranges) {
        offsets.push_back(planned);
        planned += static_cast<std::size_t>(
            std::count_if(range.begin(), range.end(),
                          [](const Classified& c) { return c.verdict == Verdict::ToPlan; }));
    }
    entries = room.get();
    inRanges(size, [&](std::size_t range, std::size_t, std::size_t) {
        std::size_t at = offsets[range];
        for (Classified& c : ranges[range])
            if (c.verdict == Verdict::ToPlan)
                entries[at++] = std::move(c.entry);
    });
    entries.resize(planned);
    // The list and the folders are written on this thread alone; the ranges follow each other.
    int index = 0;
    for (std::vector<Classified>& range : ranges) {
        for (const Classified& c : range) {
            const int at = index++;
            if (c.verdict == Verdict::Unlisted || c.verdict == Verdict::ToPlan)
                continue;
            if (c.verdict == Verdict::Unallowed)
                list().setReport(at, reports::UnallowedCharacters, filelist::StateImage::Failed);
            else if (c.verdict == Verdict::Unchanged)
                list().setReport(at, reports::NoChangesMade, filelist::StateImage::Unchanged);
            else
                m_mover.failed(at, reports::ErrorWhileRenaming, c.error);
            stepProgress();
        }
        range = {};
    }
}

std::vector<FolderGroup> ResolvedApplyWorker::parallelGroups(const RenamePlan& plan,
                                                             const std::vector<PlanEntry>& entries,
                                                             int& threads) const {
    // Observed moves are told in the order made.
    if (m_events || plan.moves.size() < std::max<std::size_t>(m_parallelFrom, 2))
        return {};
    // The components by folder, in plan order.
    std::vector<std::string> folders;
    std::unordered_map<std::string_view, int> byFolder;
    std::vector<int> starts, folderOf;
    for (std::size_t at = 0; at < plan.moves.size(); ++at) {
        const std::string& folder = entries[plan.moves[at].entry].folder;
        const bool startsComponent = at == 0 || plan.moves[at - 1].endsComponent;
        auto [known, added] = byFolder.try_emplace(folder, static_cast<int>(folders.size()));
        if (added)
            folders.push_back(folder);
        if (startsComponent) {
            starts.push_back(static_cast<int>(at));
            folderOf.push_back(known->second);
        }
    }
    FolderDirectories directories;
    if (folders.size() < 2 || !directories.setFolders(folders))
        return {};
    // A move of a listed folder's name would move another group's files.
    for (const PlannedMove& move : plan.moves) {
        const PlanEntry& entry = entries[move.entry];
        const std::vector<std::string>* names =
            directories.subfolders(static_cast<std::size_t>(byFolder.find(entry.folder)->second));
        if (!names)
            continue;
        for (const std::string* name : {&entry.oldName, &entry.newName, &move.temporary})
            if (std::find(names->begin(), names->end(), *name) != names->end())
                return {};
    }
    int directoryCount = 0;
    const std::vector<int> directory = directories.directories(directoryCount);
    threads = folderThreads(plan.moves.size(), static_cast<std::size_t>(directoryCount), 0);
    if (threads < 2)
        return {};
    std::vector<FolderGroup> groups(static_cast<std::size_t>(directoryCount));
    for (std::size_t c = 0; c < starts.size(); ++c)
        groups[static_cast<std::size_t>(directory[static_cast<std::size_t>(folderOf[c])])]
            .push_back(starts[c]);
    return groups;
}

void ResolvedApplyWorker::moveInParallel(const RenamePlan& plan,
                                         const std::vector<PlanEntry>& entries,
                                         const std::vector<FolderGroup>& groups, int threads,
                                         ListRecords& records) {
    std::deque<ComponentMover> movers;
    for (int slot = 0; slot < threads; ++slot)
        movers.emplace_back(list(), m_beforeRename, nullptr);
    std::vector<BufferedRecords> buffered(static_cast<std::size_t>(threads));
    int position = progressPosition();
    runFolderGroups<RecordStep>(
        groups, threads, [this] { return nextEntryShared(); },
        [&](int slot, const FolderGroup& group, std::size_t at, std::vector<RecordStep>& steps) {
            const int first = group[at];
            BufferedRecords& into = buffered[static_cast<std::size_t>(slot)];
            into.setSteps(steps);
            ComponentMover& mover = movers[static_cast<std::size_t>(slot)];
            mover.setRecords(into);
            int moved = 0;
            mover.run(plan, entries, static_cast<std::size_t>(first), [&moved] { ++moved; });
            into.progress(moved);
        },
        [&](std::vector<RecordStep>& steps) {
            position += replay(steps, records, false);
            setProgressPosition(position);
        });
}

} // namespace morwick::operations
