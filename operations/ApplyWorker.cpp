#include "operations/ApplyWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/FileSystem.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>

namespace morwick::operations {

using platform::RenameResult;

ApplyWorker::ApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void ApplyWorker::prepare() {
    setProgressMaximum(list().count());
}

void ApplyWorker::execute() {
    runEntryLoop(false, false, [this](int index) { applyEntry(index); });
}

// The renames cannot be undone, and the earlier list changes no longer describe the disk.
void ApplyWorker::finish() {
    undo().clear();
}

namespace {

// Appends a name's file-system bytes. Plain ASCII, by far the most common, is copied at once.
void appendNameBytes(std::string& out, TextView name) {
    const std::size_t start = out.size();
    out.resize(start + name.size());
    char* bytes = out.data() + start;
    const Char* chars = name.data();
    Char high = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        high |= chars[i];
        bytes[i] = static_cast<char>(chars[i]);
    }
    if (high >= 0x80) {
        out.resize(start);
        out += text::toUtf8(name);
    }
}

// A byte that is no UTF-8 is held as an escape (text/Text.h). Two such bytes side by side
// may spell valid UTF-8, which a listing of the folder reads as one character.
bool holdsStrayBytes(TextView name) {
    return std::any_of(name.begin(), name.end(), text::isByteEscape);
}

} // namespace

const std::string& ApplyWorker::folderBytes(const Text& folder) {
    // Consecutive entries mostly share their folder: it is converted once for them.
    if (!m_folderKnown || folder.size() != m_folderText.size() ||
        std::memcmp(folder.data(), m_folderText.data(), folder.size() * sizeof(Char)) != 0) {
        m_folderText = folder;
        m_folderBytes = text::toUtf8(text::includeSlash(folder));
        m_folderKnown = true;
    }
    return m_folderBytes;
}

void ApplyWorker::applyEntry(int index) {
    list().snapshot(index, m_entry);
    const Text& newName = m_entry.name;
    const Text& oldName = m_entry.originalName;
    if (!text::isValidFileName(newName)) {
        list().setReport(index, reports::UnallowedCharacters, filelist::StateImage::Failed);
        return;
    }
    if (newName == oldName) {
        list().setReport(index, reports::NoChangesMade, filelist::StateImage::Unchanged);
        return;
    }
    // The paths are built in buffers kept from entry to entry.
    const std::string& folder = folderBytes(m_entry.folderText());
    m_newPath.assign(folder);
    appendNameBytes(m_newPath, newName);
    m_oldPath.assign(folder);
    appendNameBytes(m_oldPath, oldName);
    // Texts that spell the same bytes differently name the same file.
    if (m_newPath == m_oldPath) {
        list().setReport(index, reports::NoChangesMade, filelist::StateImage::Unchanged);
        return;
    }
    if (text::sameTextAscii(newName, oldName))
        renameCaseOnly(index, m_oldPath, m_newPath, newName);
    else
        renameOther(index, m_oldPath, m_newPath, newName);
}

void ApplyWorker::renameCaseOnly(int index, const std::string& oldPath, const std::string& newPath,
                                 const Text& newName) {
    const std::string tempPath = tempName(oldPath);
    if (renameFile(oldPath, tempPath) != platform::RenameResult::Ok) {
        list().setReport(index, reports::ErrorWhileRenaming, filelist::StateImage::Failed);
        return;
    }
    // On a file system that tells case apart, another file may hold the new name: it is kept.
    const platform::RenameResult second = renameFile(tempPath, newPath);
    if (second == platform::RenameResult::Ok) {
        renamed(index, newName);
        return;
    }
    if (renameFile(tempPath, oldPath) == platform::RenameResult::Ok) {
        list().setReport(index,
                         second == platform::RenameResult::TargetExists &&
                                 platform::fileExists(newPath)
                             ? reports::FileAlreadyExists
                             : reports::ErrorWhileRenaming,
                         filelist::StateImage::Failed);
        return;
    }
    // The file stays under its temporary name; the entry follows it there, so that the list
    // still tells where the file is and a later apply can finish the rename.
    const Text underTemporary =
        m_entry.originalName + text::fromUtf8(std::string_view(tempPath).substr(oldPath.size()));
    filelist::EntryOutcome outcome(reports::ErrorWhileRenaming, filelist::StateImage::Failed);
    outcome.originalName = underTemporary;
    list().writeOutcome(index, outcome);
}

void ApplyWorker::renameOther(int index, const std::string& oldPath, const std::string& newPath,
                              const Text& newName) {
    // The rename itself refuses an existing target, so it goes first and the target is looked
    // at only when it failed. A file there, found before or appeared since, is never replaced;
    // the test ignores folders: a folder of the new name makes the rename fail.
    if (renameFile(oldPath, newPath) == platform::RenameResult::Ok) {
        renamed(index, newName);
        return;
    }
    list().setReport(index,
                     platform::fileExists(newPath) ? reports::FileAlreadyExists
                                                   : reports::ErrorWhileRenaming,
                     filelist::StateImage::Failed);
}

platform::RenameResult ApplyWorker::renameFile(const std::string& from, const std::string& to) {
    if (m_beforeRename)
        m_beforeRename(from, to);
    return platform::renameNoReplace(from, to);
}

void ApplyWorker::renamed(int index, const Text& newName) {
    if (holdsStrayBytes(newName)) {
        // The entry takes the name as a listing gives it, so that adding the folder again finds
        // the file already listed.
        const Text listed = text::fromUtf8(text::toUtf8(newName));
        filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
        outcome.originalName = listed;
        if (listed != newName)
            outcome.name = listed;
        list().writeOutcome(index, outcome);
        return;
    }
    filelist::EntryOutcome outcome(reports::RenamedSuccessfully, filelist::StateImage::Done);
    outcome.originalName = newName;
    list().writeOutcome(index, outcome);
}

} // namespace morwick::operations
