#pragma once

#include "filelist/FileEntry.h"

// Applying the changes: renames every entry's file on disk to the entry's current name, never
// replacing a file, and reports each outcome. The undo history is emptied when the run ends.

#include "operations/ListWorker.h"
#include "platform/FileSystem.h"
#include "text/Text.h"

#include <functional>
#include <string>

class ThrApply : public TZbListWorker {
public:
    ThrApply(TFileList& list, TZbUndo& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths.
    using TRenameHook = std::function<void(const std::string& from, const std::string& to)>;
    void SetBeforeRename(TRenameHook hook) { beforeRename_ = std::move(hook); }

protected:
    void Prepare() override;
    void Execute() override;
    void Finish() override;

private:
    void ApplyEntry(int index);
    // Old name to new name through a temporary name, for a change of letter case only.
    void RenameCaseOnly(int index, const std::string& oldPath, const std::string& newPath,
                        const TText& newName);
    void RenameOther(int index, const std::string& oldPath, const std::string& newPath,
                     const TText& newName);
    // Never replaces: platform::RenameNoReplace, after the test hook.
    platform::TRenameResult Rename(const std::string& from, const std::string& to);
    void Renamed(int index, const TText& newName);
    // The folder's bytes with the separator at the end.
    const std::string& FolderBytes(const TText& folder);

    TRenameHook beforeRename_;
    bool folderKnown_ = false;
    TText folderText_;
    std::string folderBytes_;
    std::string newPath_, oldPath_;
    TEntrySnapshot entry_; // the entry in hand, its room kept from entry to entry
};
