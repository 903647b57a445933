#include "operations/ResolvedApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/JournalPlan.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/RenameFallback.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace morwick::operations {

ResolvedApplyWorker::ResolvedApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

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
    std::vector<PlanEntry> entries;
    classify(entries);
    const RenamePlan plan = planRenames(
        entries,
        [this](const std::string& folder, const std::string& name) {
            return openFolderBytes(folder) && nameTaken(name);
        },
        FreeEnds::LeftToTheRename);
    if (m_journal)
        beginJournal(plan, entries);
    for (const std::size_t entry : plan.taken) {
        failed(entries[entry].index, reports::FileAlreadyExists, 0);
        stepProgress();
    }
    for (std::size_t first = 0; first < plan.moves.size();) {
        if (!nextEntry())
            return;
        first = runComponent(plan, entries, first);
    }
}

void ResolvedApplyWorker::beginJournal(const RenamePlan& plan,
                                       const std::vector<PlanEntry>& entries) {
    JournalPlan journalPlan = planResolved(plan, entries, list().count());
    if (journalPlan.entries.empty()) {
        // Nothing will be renamed: no batch to remember.
        m_journal->discard();
        m_journal.reset();
        return;
    }
    if (!m_journal->begin(journalPlan.entries)) {
        m_journalRefused = true;
        throw std::runtime_error("cannot write the journal: " + m_journal->error());
    }
    m_journalPlace = std::move(journalPlan.place);
}

std::size_t ResolvedApplyWorker::journalPlace(int index) const {
    if (!m_journal || static_cast<std::size_t>(index) >= m_journalPlace.size())
        return JournalPlan::NotPlanned;
    return m_journalPlace[static_cast<std::size_t>(index)];
}

void ResolvedApplyWorker::journalTemporary(int index, const std::string& temporary) {
    if (const std::size_t place = journalPlace(index); place != JournalPlan::NotPlanned)
        m_journal->temporary(place, temporary);
}

void ResolvedApplyWorker::journalMovedBack(int index) {
    if (const std::size_t place = journalPlace(index); place != JournalPlan::NotPlanned)
        m_journal->movedBack(place);
}

void ResolvedApplyWorker::classify(std::vector<PlanEntry>& entries) {
    const int count = list().count();
    entries.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        list().snapshot(index, m_entry);
        const Text& newName = m_entry.name;
        const Text& oldName = m_entry.originalName;
        PlanEntry entry;
        bool unchanged = newName == oldName;
        if (text::isValidFileName(newName) && !unchanged) {
            appendNameBytes(entry.oldName, oldName);
            appendNameBytes(entry.newName, newName);
            // Texts that spell the same bytes differently name the same file.
            unchanged = entry.oldName == entry.newName;
        }
        if (!text::isValidFileName(newName)) {
            list().setReport(index, reports::UnallowedCharacters, filelist::StateImage::Failed);
        } else if (unchanged) {
            list().setReport(index, reports::NoChangesMade, filelist::StateImage::Unchanged);
        } else if (!openFolderText(m_entry.folderText())) {
            failed(index, reports::ErrorWhileRenaming, m_folder.error());
        } else {
            entry.index = index;
            entry.folder = m_folderBytes;
            entry.caseOnly = text::sameTextAscii(newName, oldName);
            entries.push_back(std::move(entry));
            continue;
        }
        stepProgress();
    }
}

std::size_t ResolvedApplyWorker::runComponent(const RenamePlan& plan,
                                              const std::vector<PlanEntry>& entries,
                                              std::size_t first) {
    // A later move of a chain or cycle waits on the one before it: once one fails, the rest
    // keep their names.
    bool broken = false;
    bool atTemporary = false;
    std::size_t at = first;
    for (;; ++at) {
        const PlannedMove& move = plan.moves[at];
        const PlanEntry& entry = entries[move.entry];
        if (!openFolderBytes(entry.folder)) {
            // Opened for the plan a moment ago; gone since.
            if (move.kind != MoveKind::ToTemporary)
                failed(entry.index, reports::ErrorWhileRenaming, m_folder.error());
            broken = true;
        } else if (move.kind == MoveKind::CaseOnly) {
            renameCaseOnly(entry);
        } else if (move.kind == MoveKind::Direct) {
            moveDirect(entry, broken);
        } else if (move.kind == MoveKind::ToTemporary) {
            const platform::RenameOutcome result =
                renameFile(entry.index, entry.oldName, move.temporary);
            atTemporary = result.ok();
            if (atTemporary) {
                journalTemporary(entry.index, move.temporary);
            } else {
                failed(entry.index, reports::ErrorWhileRenaming, result.error);
                broken = true;
            }
        } else if (atTemporary) {
            moveFromTemporary(entry, move.temporary, broken);
        }
        if (move.kind != MoveKind::ToTemporary)
            stepProgress();
        if (move.endsComponent)
            return at + 1;
    }
}

void ResolvedApplyWorker::moveDirect(const PlanEntry& entry, bool& broken) {
    if (broken) {
        failed(entry.index, reports::FileAlreadyExists, 0);
        return;
    }
    const platform::RenameOutcome result = renameFile(entry.index, entry.oldName, entry.newName);
    if (result.ok()) {
        renamed(entry.index);
        return;
    }
    broken = true;
    // A file there, appeared since the plan was made, is never replaced.
    if (result.result == platform::RenameResult::TargetExists && nameTaken(entry.newName))
        failed(entry.index, reports::FileAlreadyExists, 0);
    else
        failed(entry.index, reports::ErrorWhileRenaming, result.error);
}

void ResolvedApplyWorker::moveFromTemporary(const PlanEntry& entry, const std::string& temporary,
                                            bool broken) {
    platform::RenameOutcome result;
    if (!broken) {
        result = renameFile(entry.index, temporary, entry.newName);
        if (result.ok()) {
            renamed(entry.index);
            return;
        }
    }
    const platform::RenameOutcome back = renameFile(entry.index, temporary, entry.oldName);
    if (back.ok()) {
        journalMovedBack(entry.index);
        if (broken ||
            (result.result == platform::RenameResult::TargetExists && nameTaken(entry.newName)))
            failed(entry.index, reports::FileAlreadyExists, 0);
        else
            failed(entry.index, reports::ErrorWhileRenaming, result.error);
        return;
    }
    underTemporary(entry.index, entry.oldName, temporary, broken ? back.error : result.error);
}

platform::RenameOutcome ResolvedApplyWorker::renameFile(int index, const std::string& from,
                                                        const std::string& to) {
    if (m_beforeRename)
        m_beforeRename(m_folderBytes + from, m_folderBytes + to);
    if (m_events)
        m_events->aboutToMove(index, m_folderBytes, from, to);
    const platform::RenameOutcome result =
        m_renamer.rename(m_folder.fd(), m_folder.device(), from.c_str(), to.c_str());
    if (m_events) {
        if (result.ok())
            m_events->moved(index, m_folderBytes, from, to);
        else
            m_events->moveFailed(index, m_folderBytes, from, to, result.error);
    }
    return result;
}

platform::RenameOutcome ResolvedApplyWorker::respellFile(int index, const std::string& from,
                                                         const std::string& to) {
    if (m_beforeRename)
        m_beforeRename(m_folderBytes + from, m_folderBytes + to);
    if (m_events)
        m_events->aboutToMove(index, m_folderBytes, from, to);
    const platform::RenameOutcome result =
        platform::respell(m_folder.fd(), from.c_str(), to.c_str());
    if (m_events) {
        if (result.ok())
            m_events->moved(index, m_folderBytes, from, to);
        else
            m_events->moveFailed(index, m_folderBytes, from, to, result.error);
    }
    return result;
}

bool ResolvedApplyWorker::nameTaken(const std::string& name) const {
    struct stat st;
    return fstatat(m_folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(st.st_mode);
}

bool ResolvedApplyWorker::openFolderText(const Text& folder) {
    // Consecutive entries mostly share their folder: it is converted and opened once for them.
    if (m_folderKnown && folder.size() == m_folderText.size() &&
        std::memcmp(folder.data(), m_folderText.data(), folder.size() * sizeof(Char)) == 0)
        return m_folder.isOpen();
    m_folderText = folder;
    m_folderKnown = true;
    const std::string bytes = text::toUtf8(text::includeSlash(folder));
    if (bytes == m_folderBytes && m_folder.isOpen())
        return true;
    m_folderBytes = bytes;
    return m_folder.open(m_folderBytes);
}

bool ResolvedApplyWorker::openFolderBytes(const std::string& folder) {
    if (folder == m_folderBytes)
        return m_folder.isOpen();
    m_folderKnown = false; // the text no longer tells which folder is open
    m_folderBytes = folder;
    return m_folder.open(m_folderBytes);
}

void ResolvedApplyWorker::failed(int index, TextView report, int error) {
    if (const std::size_t place = journalPlace(index); place != JournalPlan::NotPlanned)
        m_journal->failed(place, error);
    filelist::EntryOutcome outcome(report, filelist::StateImage::Failed);
    outcome.error = error;
    list().writeOutcome(index, outcome);
}

void ResolvedApplyWorker::underTemporary(int index, const std::string& oldName,
                                         const std::string& temporary, int error) {
    // The entry follows its file, so that the list still tells where the file is and a later
    // apply can finish the rename.
    const bool whole = temporary.compare(0, oldName.size(), oldName) == 0;
    const Text name = whole ? list().originalName(index) +
                                  text::fromUtf8(std::string_view(temporary).substr(oldName.size()))
                            : text::fromUtf8(temporary);
    filelist::EntryOutcome outcome(reports::ErrorWhileRenaming, filelist::StateImage::Failed);
    outcome.originalName = name;
    outcome.error = error;
    if (const std::size_t place = journalPlace(index); place != JournalPlan::NotPlanned)
        m_journal->failed(place, error);
    list().writeOutcome(index, outcome);
}

void ResolvedApplyWorker::renamed(int index) {
    if (const std::size_t place = journalPlace(index); place != JournalPlan::NotPlanned)
        m_journal->renamed(place);
    const Text newName = list().name(index);
    filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
    // A byte that is no UTF-8 is held as an escape; two side by side may spell valid UTF-8,
    // which a listing reads as one character. The entry takes the name as a listing gives it,
    // so that adding the folder again finds the file already listed.
    if (std::any_of(newName.begin(), newName.end(), text::isByteEscape)) {
        const Text listed = text::fromUtf8(text::toUtf8(newName));
        outcome.originalName = listed;
        if (listed != newName)
            outcome.name = listed;
        list().writeOutcome(index, outcome);
        return;
    }
    outcome.originalName = newName;
    list().writeOutcome(index, outcome);
}

void ResolvedApplyWorker::renameCaseOnly(const PlanEntry& entry) {
    // Where letter case counts, the new spelling is a name of its own: one rename, which
    // refuses another file of that spelling as any rename does.
    const platform::RenameOutcome direct = renameFile(entry.index, entry.oldName, entry.newName);
    if (direct.ok()) {
        // A file system that ignores case may take the rename and keep the old spelling.
        if (!nameTaken(entry.oldName) ||
            platform::listsExactName(m_folder.fd(), entry.newName.c_str()))
            renamed(entry.index);
        else
            renameThroughTemporary(entry);
        return;
    }
    if (direct.result != platform::RenameResult::TargetExists) {
        failed(entry.index, reports::ErrorWhileRenaming, direct.error);
        return;
    }
    // The new spelling is taken: by another file, which the folder lists under it, or by the
    // file itself, found under any spelling where the file system ignores case.
    if (platform::listsExactName(m_folder.fd(), entry.newName.c_str())) {
        if (nameTaken(entry.newName))
            failed(entry.index, reports::FileAlreadyExists, 0);
        else
            failed(entry.index, reports::ErrorWhileRenaming, direct.error);
        return;
    }
    // There a respelling can replace no other file; where the file system does nothing with
    // it, the temporary name is the way.
    const platform::RenameOutcome respelled =
        respellFile(entry.index, entry.oldName, entry.newName);
    if (respelled.ok())
        renamed(entry.index);
    else if (respelled.result == platform::RenameResult::TargetExists)
        failed(entry.index, reports::FileAlreadyExists, 0);
    else if (respelled.result == platform::RenameResult::SourceMissing)
        failed(entry.index, reports::ErrorWhileRenaming, respelled.error);
    else
        renameThroughTemporary(entry);
}

void ResolvedApplyWorker::renameThroughTemporary(const PlanEntry& entry) {
    const std::string temporary = tempName(entry.oldName);
    const platform::RenameOutcome first = renameFile(entry.index, entry.oldName, temporary);
    if (!first.ok()) {
        failed(entry.index, reports::ErrorWhileRenaming, first.error);
        return;
    }
    journalTemporary(entry.index, temporary);
    const platform::RenameOutcome second = renameFile(entry.index, temporary, entry.newName);
    if (second.ok()) {
        // The listing tells the spelling the file system kept.
        if (platform::listsExactName(m_folder.fd(), entry.newName.c_str())) {
            renamed(entry.index);
        } else {
            // The journal has it renamed: the file answers to the new name.
            if (const std::size_t place = journalPlace(entry.index);
                place != JournalPlan::NotPlanned)
                m_journal->renamed(place);
            const Text newName = list().name(entry.index);
            filelist::EntryOutcome outcome(reports::ErrorWhileRenaming,
                                           filelist::StateImage::Failed);
            outcome.originalName = newName; // the file answers to it, under another spelling
            list().writeOutcome(entry.index, outcome);
        }
        return;
    }
    // Another file may have taken the new name meanwhile: it is kept.
    if (renameFile(entry.index, temporary, entry.oldName).ok()) {
        journalMovedBack(entry.index);
        if (second.result == platform::RenameResult::TargetExists && nameTaken(entry.newName))
            failed(entry.index, reports::FileAlreadyExists, 0);
        else
            failed(entry.index, reports::ErrorWhileRenaming, second.error);
        return;
    }
    underTemporary(entry.index, entry.oldName, temporary, second.error);
}

} // namespace morwick::operations
