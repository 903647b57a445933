#include "operations/ThrApply.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/FileSystem.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cstring>

using platform::TRenameResult;

ThrApply::ThrApply(TFileList& list, TZbUndo& undo) : TZbListWorker(list, undo) {}

void ThrApply::Prepare() {
    SetProgressMaximum(List().Count());
}

void ThrApply::Execute() {
    RunEntryLoop(false, false, [this](int index) { ApplyEntry(index); });
}

// The renames cannot be undone, and the earlier list changes no longer describe the disk.
void ThrApply::Finish() {
    Undo().Clear();
}

namespace {

// Appends a name's file-system bytes. Plain ASCII, by far the most common, is copied at once.
void AppendNameBytes(std::string& out, TTextView name) {
    const std::size_t start = out.size();
    out.resize(start + name.size());
    char* bytes = out.data() + start;
    const TChar* chars = name.data();
    TChar high = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        high |= chars[i];
        bytes[i] = static_cast<char>(chars[i]);
    }
    if (high >= 0x80) {
        out.resize(start);
        out += ToUtf8(name);
    }
}

// A byte that is no UTF-8 is held as an escape (text/Text.h). Two such bytes side by side
// may spell valid UTF-8, which a listing of the folder reads as one character.
bool HoldsStrayBytes(TTextView name) {
    return std::any_of(name.begin(), name.end(), IsByteEscape);
}

} // namespace

const std::string& ThrApply::FolderBytes(const TText& folder) {
    // Consecutive entries mostly share their folder: it is converted once for them.
    if (!folderKnown_ || folder.size() != folderText_.size() ||
        std::memcmp(folder.data(), folderText_.data(), folder.size() * sizeof(TChar)) != 0) {
        folderText_ = folder;
        folderBytes_ = ToUtf8(IncludeSlash(folder));
        folderKnown_ = true;
    }
    return folderBytes_;
}

void ThrApply::ApplyEntry(int index) {
    List().Snapshot(index, entry_);
    const TText& newName = entry_.Name;
    const TText& oldName = entry_.OriginalName;
    if (!IsValidFileName(newName)) {
        List().SetReport(index, reports::UnallowedCharacters, TStateImage::Failed);
        return;
    }
    if (newName == oldName) {
        List().SetReport(index, reports::NoChangesMade, TStateImage::Unchanged);
        return;
    }
    // The paths are built in buffers kept from entry to entry.
    const std::string& folderBytes = FolderBytes(entry_.FolderText());
    newPath_.assign(folderBytes);
    AppendNameBytes(newPath_, newName);
    oldPath_.assign(folderBytes);
    AppendNameBytes(oldPath_, oldName);
    // Texts that spell the same bytes differently name the same file.
    if (newPath_ == oldPath_) {
        List().SetReport(index, reports::NoChangesMade, TStateImage::Unchanged);
        return;
    }
    if (SameTextAscii(newName, oldName))
        RenameCaseOnly(index, oldPath_, newPath_, newName);
    else
        RenameOther(index, oldPath_, newPath_, newName);
}

void ThrApply::RenameCaseOnly(int index, const std::string& oldPath, const std::string& newPath,
                              const TText& newName) {
    const std::string tempPath = TempName(oldPath);
    if (Rename(oldPath, tempPath) != TRenameResult::Ok) {
        List().SetReport(index, reports::ErrorWhileRenaming, TStateImage::Failed);
        return;
    }
    // On a file system that tells case apart, another file may hold the new name: it is kept.
    const TRenameResult second = Rename(tempPath, newPath);
    if (second == TRenameResult::Ok) {
        Renamed(index, newName);
        return;
    }
    if (Rename(tempPath, oldPath) == TRenameResult::Ok) {
        List().SetReport(index,
                         second == TRenameResult::TargetExists && platform::FileExists(newPath)
                             ? reports::FileAlreadyExists
                             : reports::ErrorWhileRenaming,
                         TStateImage::Failed);
        return;
    }
    // The file stays under its temporary name; the entry follows it there, so that the list
    // still tells where the file is and a later apply can finish the rename.
    const TText underTemporary =
        entry_.OriginalName + FromUtf8(std::string_view(tempPath).substr(oldPath.size()));
    TEntryOutcome outcome(reports::ErrorWhileRenaming, TStateImage::Failed);
    outcome.OriginalName = underTemporary;
    List().WriteOutcome(index, outcome);
}

void ThrApply::RenameOther(int index, const std::string& oldPath, const std::string& newPath,
                           const TText& newName) {
    // The rename itself refuses an existing target, so it goes first and the target is looked
    // at only when it failed. A file there, found before or appeared since, is never replaced;
    // the test ignores folders: a folder of the new name makes the rename fail.
    if (Rename(oldPath, newPath) == TRenameResult::Ok) {
        Renamed(index, newName);
        return;
    }
    List().SetReport(index,
                     platform::FileExists(newPath) ? reports::FileAlreadyExists
                                                   : reports::ErrorWhileRenaming,
                     TStateImage::Failed);
}

TRenameResult ThrApply::Rename(const std::string& from, const std::string& to) {
    if (beforeRename_)
        beforeRename_(from, to);
    return platform::RenameNoReplace(from, to);
}

void ThrApply::Renamed(int index, const TText& newName) {
    if (HoldsStrayBytes(newName)) {
        // The entry takes the name as a listing gives it, so that adding the folder again finds
        // the file already listed.
        const TText listed = FromUtf8(ToUtf8(newName));
        TEntryOutcome outcome(reports::RenamedSuccessfully, TStateImage::Done);
        outcome.OriginalName = listed;
        if (listed != newName)
            outcome.Name = listed;
        List().WriteOutcome(index, outcome);
        return;
    }
    TEntryOutcome outcome(reports::RenamedSuccessfully, TStateImage::Done);
    outcome.OriginalName = newName;
    List().WriteOutcome(index, outcome);
}
