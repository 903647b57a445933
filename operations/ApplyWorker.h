#pragma once

#include "filelist/FileEntry.h"

// Applying the changes: renames every entry's file on disk to the entry's current name, never
// replacing a file, and reports each outcome. The undo history is emptied when the run ends.

#include "operations/ListWorker.h"
#include "platform/FileSystem.h"
#include "text/Text.h"

#include <functional>
#include <string>

namespace morwick::operations {

class ApplyWorker : public ListWorker {
public:
    ApplyWorker(filelist::FileList& list, filelist::UndoHistory& undo);

    // Test seam, set before the start: called on the worker thread right before each rename
    // on disk, with its source and target paths.
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;
    void setBeforeRename(RenameHook hook) { m_beforeRename = std::move(hook); }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    void applyEntry(int index);
    // Old name to new name through a temporary name, for a change of letter case only.
    void renameCaseOnly(int index, const std::string& oldPath, const std::string& newPath,
                        const Text& newName);
    void renameOther(int index, const std::string& oldPath, const std::string& newPath,
                     const Text& newName);
    // Never replaces: platform::renameNoReplace, after the test hook.
    platform::RenameResult renameFile(const std::string& from, const std::string& to);
    void renamed(int index, const Text& newName);
    // The folder's bytes with the separator at the end.
    const std::string& folderBytes(const Text& folder);

    RenameHook m_beforeRename;
    bool m_folderKnown = false;
    Text m_folderText;
    std::string m_folderBytes;
    std::string m_newPath, m_oldPath;
    filelist::EntrySnapshot m_entry; // the entry in hand, its room kept from entry to entry
};

} // namespace morwick::operations
