#include "operations/ComponentMover.h"

#include "filelist/FileList.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/RenameFallback.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace morwick::operations {

std::size_t ComponentMover::run(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                                std::size_t first, const std::function<void()>& step) {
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
                m_records->temporary(entry.index, move.temporary);
            } else {
                failed(entry.index, reports::ErrorWhileRenaming, result.error);
                broken = true;
            }
        } else if (atTemporary) {
            moveFromTemporary(entry, move.temporary, broken);
        }
        if (move.kind != MoveKind::ToTemporary)
            step();
        if (move.endsComponent)
            return at + 1;
    }
}

void ComponentMover::moveDirect(const PlanEntry& entry, bool& broken) {
    if (broken) {
        failed(entry.index, reports::FileAlreadyExists, 0);
        return;
    }
    const platform::RenameOutcome result = renameFile(entry.index, entry.oldName, entry.newName);
    if (result.ok()) {
        renamed(entry);
        return;
    }
    broken = true;
    // A file there, appeared since the plan was made, is never replaced.
    if (result.result == platform::RenameResult::TargetExists && nameTaken(entry.newName))
        failed(entry.index, reports::FileAlreadyExists, 0);
    else
        failed(entry.index, reports::ErrorWhileRenaming, result.error);
}

void ComponentMover::moveFromTemporary(const PlanEntry& entry, const std::string& temporary,
                                       bool broken) {
    platform::RenameOutcome result;
    if (!broken) {
        result = renameFile(entry.index, temporary, entry.newName);
        if (result.ok()) {
            renamed(entry);
            return;
        }
    }
    const platform::RenameOutcome back = renameFile(entry.index, temporary, entry.oldName);
    if (back.ok()) {
        m_records->movedBack(entry.index);
        if (broken ||
            (result.result == platform::RenameResult::TargetExists && nameTaken(entry.newName)))
            failed(entry.index, reports::FileAlreadyExists, 0);
        else
            failed(entry.index, reports::ErrorWhileRenaming, result.error);
        return;
    }
    underTemporary(entry.index, entry.oldName, temporary, broken ? back.error : result.error);
}

platform::RenameOutcome ComponentMover::renameFile(int index, const std::string& from,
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

platform::RenameOutcome ComponentMover::respellFile(int index, const std::string& from,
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

bool ComponentMover::nameTaken(const std::string& name) const {
    struct stat st;
    return fstatat(m_folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(st.st_mode);
}

bool ComponentMover::openFolderText(const Text& folder) {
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

bool ComponentMover::openFolderBytes(const std::string& folder) {
    if (folder == m_folderBytes)
        return m_folder.isOpen();
    m_folderKnown = false; // the text no longer tells which folder is open
    m_folderBytes = folder;
    return m_folder.open(m_folderBytes);
}

void ComponentMover::failed(int index, TextView report, int error) {
    m_records->failed(index, error);
    filelist::EntryOutcome outcome(report, filelist::StateImage::Failed);
    outcome.error = error;
    m_records->outcome(index, outcome);
}

void ComponentMover::underTemporary(int index, const std::string& oldName,
                                    const std::string& temporary, int error) {
    // The entry follows its file, so that the list still tells where the file is and a later
    // apply can finish the rename.
    const bool whole = temporary.compare(0, oldName.size(), oldName) == 0;
    const Text name = whole ? m_list.originalName(index) +
                                  text::fromUtf8(std::string_view(temporary).substr(oldName.size()))
                            : text::fromUtf8(temporary);
    filelist::EntryOutcome outcome(reports::ErrorWhileRenaming, filelist::StateImage::Failed);
    outcome.originalName = name;
    outcome.error = error;
    m_records->failed(index, error);
    m_records->outcome(index, outcome);
}

void ComponentMover::renamed(const PlanEntry& entry) {
    const int index = entry.index;
    m_records->renamed(index);
    filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
    // Plain ASCII bytes spell the name character for character and hold no byte escape: the
    // name is taken from them, without a read of the list's entry on every thread.
    if (std::all_of(entry.newName.begin(), entry.newName.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        const Text name(entry.newName.begin(), entry.newName.end());
        outcome.originalName = name;
        m_records->outcome(index, outcome);
        return;
    }
    const Text newName = m_list.name(index);
    // A byte that is no UTF-8 is held as an escape; two side by side may spell valid UTF-8,
    // which a listing reads as one character. The entry takes the name as a listing gives it,
    // so that adding the folder again finds the file already listed.
    if (std::any_of(newName.begin(), newName.end(), text::isByteEscape)) {
        const Text listed = text::fromUtf8(text::toUtf8(newName));
        outcome.originalName = listed;
        if (listed != newName)
            outcome.name = listed;
        m_records->outcome(index, outcome);
        return;
    }
    outcome.originalName = newName;
    m_records->outcome(index, outcome);
}

void ComponentMover::renameCaseOnly(const PlanEntry& entry) {
    // Where letter case counts, the new spelling is a name of its own: one rename, which
    // refuses another file of that spelling as any rename does.
    const platform::RenameOutcome direct = renameFile(entry.index, entry.oldName, entry.newName);
    if (direct.ok()) {
        // A file system that ignores case may take the rename and keep the old spelling.
        if (!nameTaken(entry.oldName) ||
            platform::listsExactName(m_folder.fd(), entry.newName.c_str()))
            renamed(entry);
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
        renamed(entry);
    else if (respelled.result == platform::RenameResult::TargetExists)
        failed(entry.index, reports::FileAlreadyExists, 0);
    else if (respelled.result == platform::RenameResult::SourceMissing)
        failed(entry.index, reports::ErrorWhileRenaming, respelled.error);
    else
        renameThroughTemporary(entry);
}

void ComponentMover::renameThroughTemporary(const PlanEntry& entry) {
    const std::string temporary = tempName(entry.oldName);
    const platform::RenameOutcome first = renameFile(entry.index, entry.oldName, temporary);
    if (!first.ok()) {
        failed(entry.index, reports::ErrorWhileRenaming, first.error);
        return;
    }
    m_records->temporary(entry.index, temporary);
    const platform::RenameOutcome second = renameFile(entry.index, temporary, entry.newName);
    if (second.ok()) {
        // The listing tells the spelling the file system kept.
        if (platform::listsExactName(m_folder.fd(), entry.newName.c_str())) {
            renamed(entry);
        } else {
            // The journal has it renamed: the file answers to the new name.
            m_records->renamed(entry.index);
            const Text newName = m_list.name(entry.index);
            filelist::EntryOutcome outcome(reports::ErrorWhileRenaming,
                                           filelist::StateImage::Failed);
            outcome.originalName = newName; // the file answers to it, under another spelling
            m_records->outcome(entry.index, outcome);
        }
        return;
    }
    // Another file may have taken the new name meanwhile: it is kept.
    if (renameFile(entry.index, temporary, entry.oldName).ok()) {
        m_records->movedBack(entry.index);
        if (second.result == platform::RenameResult::TargetExists && nameTaken(entry.newName))
            failed(entry.index, reports::FileAlreadyExists, 0);
        else
            failed(entry.index, reports::ErrorWhileRenaming, second.error);
        return;
    }
    underTemporary(entry.index, entry.oldName, temporary, second.error);
}

} // namespace morwick::operations
