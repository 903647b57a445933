#include "operations/EntryRenamer.h"

#include "filelist/FileList.h"
#include "operations/JournalPlan.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/RenameFallback.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morwick::operations {

namespace {

// A byte that is no UTF-8 is held as an escape (text/Text.h). Two such bytes side by side
// may spell valid UTF-8, which a listing of the folder reads as one character.
bool holdsStrayBytes(TextView name) {
    return std::any_of(name.begin(), name.end(), text::isByteEscape);
}

} // namespace

bool EntryRenamer::openFolder(const Text& folder) {
    // Consecutive entries mostly share their folder: it is converted and opened once for them.
    if (m_folderKnown && folder.size() == m_folderText.size() &&
        std::memcmp(folder.data(), m_folderText.data(), folder.size() * sizeof(Char)) == 0)
        return m_folder.isOpen();
    m_folderText = folder;
    m_folderBytes = text::toUtf8(text::includeSlash(folder));
    m_folderKnown = true;
    return m_folder.open(m_folderBytes);
}

void EntryRenamer::apply(const filelist::FileList& list, int index, RenameRecords& records) {
    list.snapshot(index, m_read);
    apply(index, m_read, records);
}

void EntryRenamer::apply(int index, const filelist::EntrySnapshot& entry, RenameRecords& records) {
    m_records = &records;
    m_entry = &entry;
    const Text& newName = entry.name;
    const Text& oldName = entry.originalName;
    if (!text::isValidFileName(newName)) {
        m_records->outcome(index, filelist::EntryOutcome(reports::UnallowedCharacters,
                                                         filelist::StateImage::Failed));
        return;
    }
    if (newName == oldName) {
        m_records->outcome(
            index, filelist::EntryOutcome(reports::NoChangesMade, filelist::StateImage::Unchanged));
        return;
    }
    // The names are built in buffers kept from entry to entry.
    m_newName.clear();
    appendNameBytes(m_newName, newName);
    m_oldName.clear();
    appendNameBytes(m_oldName, oldName);
    // Texts that spell the same bytes differently name the same file.
    if (m_newName == m_oldName) {
        m_records->outcome(
            index, filelist::EntryOutcome(reports::NoChangesMade, filelist::StateImage::Unchanged));
        return;
    }
    if (!openFolder(m_entry->folderText())) {
        failed(index, reports::ErrorWhileRenaming, m_folder.error());
        return;
    }
    if (text::sameTextAscii(newName, oldName))
        renameCaseOnly(index, newName);
    else
        renameOther(index, newName);
}

void EntryRenamer::renameCaseOnly(int index, const Text& newName) {
    // Where letter case counts, the new spelling is a name of its own: one rename, which
    // refuses another file of that spelling as any rename does.
    const platform::RenameOutcome direct = renameFile(m_oldName, m_newName);
    if (direct.ok()) {
        // A file system that ignores case may take the rename and keep the old spelling; only
        // there does the old spelling still find the file.
        if (!nameTaken(m_oldName) || platform::listsExactName(m_folder.fd(), m_newName.c_str()))
            renamed(index, newName);
        else
            renameThroughTemporary(index, newName);
        return;
    }
    if (direct.result != platform::RenameResult::TargetExists) {
        failed(index, reports::ErrorWhileRenaming, direct.error);
        return;
    }
    // The new spelling is taken: by another file, which the folder lists under it, or by the
    // file itself, found under any spelling where the file system ignores case.
    if (platform::listsExactName(m_folder.fd(), m_newName.c_str())) {
        if (nameTaken(m_newName))
            failed(index, reports::FileAlreadyExists, 0);
        else
            failed(index, reports::ErrorWhileRenaming, direct.error);
        return;
    }
    // There, a rename to the new spelling can replace no other file. Through FUSE it is the
    // only way (the kernel keeps the new spelling's lookup for a while, so any later test of
    // that name would find the file gone); in the kernel's own such file systems it does
    // nothing, and the temporary name is the way.
    if (m_beforeRename)
        m_beforeRename(m_folderBytes + m_oldName, m_folderBytes + m_newName);
    const platform::RenameOutcome respelled =
        platform::respell(m_folder.fd(), m_oldName.c_str(), m_newName.c_str());
    if (respelled.ok())
        renamed(index, newName);
    else if (respelled.result == platform::RenameResult::TargetExists)
        failed(index, reports::FileAlreadyExists, 0);
    else if (respelled.result == platform::RenameResult::SourceMissing)
        failed(index, reports::ErrorWhileRenaming, respelled.error);
    else
        renameThroughTemporary(index, newName);
}

void EntryRenamer::renameThroughTemporary(int index, const Text& newName) {
    const std::string temporary = tempName(m_oldName);
    const platform::RenameOutcome first = renameFile(m_oldName, temporary);
    if (!first.ok()) {
        failed(index, reports::ErrorWhileRenaming, first.error);
        return;
    }
    m_records->temporary(index, temporary);
    const platform::RenameOutcome second = renameFile(temporary, m_newName);
    if (second.ok()) {
        // The listing tells the spelling the file system kept.
        if (platform::listsExactName(m_folder.fd(), m_newName.c_str())) {
            renamed(index, newName);
        } else {
            // The journal has it renamed: the file answers to the new name.
            m_records->renamed(index);
            filelist::EntryOutcome outcome(reports::ErrorWhileRenaming,
                                           filelist::StateImage::Failed);
            outcome.originalName = newName; // the file answers to it, under another spelling
            m_records->outcome(index, outcome);
        }
        return;
    }
    // Another file may have taken the new name meanwhile: it is kept.
    if (renameFile(temporary, m_oldName).ok()) {
        m_records->movedBack(index);
        if (second.result == platform::RenameResult::TargetExists && nameTaken(m_newName))
            failed(index, reports::FileAlreadyExists, 0);
        else
            failed(index, reports::ErrorWhileRenaming, second.error);
        return;
    }
    // The file stays under its temporary name; the entry follows it there, so that the list
    // still tells where the file is and a later apply can finish the rename.
    const bool whole = temporary.compare(0, m_oldName.size(), m_oldName) == 0;
    const Text underTemporary =
        whole ? m_entry->originalName +
                    text::fromUtf8(std::string_view(temporary).substr(m_oldName.size()))
              : text::fromUtf8(temporary);
    filelist::EntryOutcome outcome(reports::ErrorWhileRenaming, filelist::StateImage::Failed);
    outcome.originalName = underTemporary;
    outcome.error = second.error;
    m_records->failed(index, second.error);
    m_records->outcome(index, outcome);
}

void EntryRenamer::renameOther(int index, const Text& newName) {
    // The rename itself refuses an existing target, so it goes first and the target is looked
    // at only when it failed. A file there, found before or appeared since, is never replaced;
    // a folder of the new name makes the rename fail.
    const platform::RenameOutcome result = renameFile(m_oldName, m_newName);
    if (result.ok()) {
        renamed(index, newName);
        return;
    }
    if (result.result == platform::RenameResult::TargetExists && nameTaken(m_newName)) {
        if (finishHalfRename())
            renamed(index, newName);
        else
            failed(index, reports::FileAlreadyExists, 0);
        return;
    }
    failed(index, reports::ErrorWhileRenaming, result.error);
}

namespace {

// The name holds the file as one of at least two links to it.
bool holdsFile(int folderFd, const std::string& name, const FileIdentity& file) {
    struct stat st;
    return fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
           st.st_nlink >= 2 && static_cast<std::uint64_t>(st.st_dev) == file.device &&
           static_cast<std::uint64_t>(st.st_ino) == file.inode;
}

} // namespace

bool EntryRenamer::finishHalfRename() {
    const std::optional<FileIdentity> file = m_unfinished.find(m_folderBytes, m_oldName, m_newName);
    if (!file || !holdsFile(m_folder.fd(), m_newName, *file) ||
        !holdsFile(m_folder.fd(), m_oldName, *file))
        return false;
    // Where the file system folds letter case beyond ASCII, two spellings may find one and the
    // same link: the folder must list both names, or the old one is the file's only name.
    if (!platform::listsExactName(m_folder.fd(), m_oldName.c_str()) ||
        !platform::listsExactName(m_folder.fd(), m_newName.c_str()))
        return false;
    if (m_beforeRename)
        m_beforeRename(m_folderBytes + m_oldName, {});
    // Looked at once more right before: only a name of that very file is ever removed.
    return holdsFile(m_folder.fd(), m_oldName, *file) &&
           unlinkat(m_folder.fd(), m_oldName.c_str(), 0) == 0;
}

platform::RenameOutcome EntryRenamer::renameFile(const std::string& from, const std::string& to) {
    if (m_beforeRename)
        m_beforeRename(m_folderBytes + from, m_folderBytes + to);
    return m_renamer.rename(m_folder.fd(), m_folder.device(), from.c_str(), to.c_str());
}

bool EntryRenamer::nameTaken(const std::string& name) const {
    struct stat st;
    return fstatat(m_folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           !S_ISDIR(st.st_mode);
}

void EntryRenamer::failed(int index, TextView report, int error) {
    m_records->failed(index, error);
    filelist::EntryOutcome outcome(report, filelist::StateImage::Failed);
    outcome.error = error;
    m_records->outcome(index, outcome);
}

void EntryRenamer::renamed(int index, const Text& newName) {
    m_records->renamed(index);
    if (holdsStrayBytes(newName)) {
        // The entry takes the name as a listing gives it, so that adding the folder again finds
        // the file already listed.
        const Text listed = text::fromUtf8(text::toUtf8(newName));
        filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
        outcome.originalName = listed;
        if (listed != newName)
            outcome.name = listed;
        m_records->outcome(index, outcome);
        return;
    }
    filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
    outcome.originalName = newName;
    m_records->outcome(index, outcome);
}

} // namespace morwick::operations
