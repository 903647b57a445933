#include "operations/ThrApply.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"
#include "operations/TempName.h"
#include "platform/FileSystem.h"
#include "text/TextTools.h"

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

void ThrApply::ApplyEntry(int index) {
    const TText newName = List().Name(index);
    const TText oldName = List().OriginalName(index);
    if (!IsValidFileName(newName)) {
        List().SetReport(index, reports::UnallowedCharacters, TStateImage::Failed);
        return;
    }
    if (newName == oldName) {
        List().SetReport(index, reports::NoChangesMade, TStateImage::Unchanged);
        return;
    }
    const TText folder = IncludeSlash(List().Folder(index));
    const std::string newPath = ToUtf8(folder + newName);
    const std::string oldPath = ToUtf8(folder + oldName);
    if (UpperAscii(newName) == UpperAscii(oldName))
        RenameCaseOnly(index, oldPath, newPath, newName);
    else
        RenameOther(index, oldPath, newPath, newName);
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
    List().SetOriginalName(index, List().OriginalName(index) +
                                      FromUtf8(std::string_view(tempPath).substr(oldPath.size())));
    List().SetReport(index, reports::ErrorWhileRenaming, TStateImage::Failed);
}

void ThrApply::RenameOther(int index, const std::string& oldPath, const std::string& newPath,
                           const TText& newName) {
    // The test ignores folders: a folder of the new name makes the rename fail.
    if (platform::FileExists(newPath)) {
        List().SetReport(index, reports::FileAlreadyExists, TStateImage::Failed);
        return;
    }
    switch (Rename(oldPath, newPath)) {
    case TRenameResult::Ok:
        Renamed(index, newName);
        return;
    case TRenameResult::TargetExists:
        // A file that appeared since the test is never replaced.
        if (platform::FileExists(newPath)) {
            List().SetReport(index, reports::FileAlreadyExists, TStateImage::Failed);
            return;
        }
        break;
    default:
        break;
    }
    List().SetReport(index, reports::ErrorWhileRenaming, TStateImage::Failed);
}

TRenameResult ThrApply::Rename(const std::string& from, const std::string& to) {
    if (beforeRename_)
        beforeRename_(from, to);
    return platform::RenameNoReplace(from, to);
}

void ThrApply::Renamed(int index, const TText& newName) {
    List().SetOriginalName(index, newName);
    List().SetReport(index, reports::RenamedSuccessfully, TStateImage::Done);
}
