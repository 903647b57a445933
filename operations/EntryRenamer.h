#pragma once

// The rename of one list entry's file as Apply Changes makes it: the checks before, case-only
// renames, the temporary name, a half-rename left by a batch cut short. One renamer per thread;
// what it finds goes to a RenameRecords (operations/RenameRecords.h).

#include "filelist/FileEntry.h"
#include "operations/RenameRecords.h"
#include "operations/UnfinishedRenames.h"
#include "platform/FolderHandle.h"
#include "platform/Rename.h"
#include "text/Text.h"

#include <functional>
#include <string>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

class EntryRenamer {
public:
    // Called right before each rename on disk, with its source and target paths.
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;

    // Both must outlive the renamer; the hook may be empty.
    EntryRenamer(const UnfinishedRenames& unfinished, const RenameHook& beforeRename)
        : m_unfinished(unfinished), m_beforeRename(beforeRename) {}

    // Reads entry index of list and renames its file; the outcome goes to records.
    void apply(const filelist::FileList& list, int index, RenameRecords& records);
    // The same for the entry read already (FileList::snapshot), valid for the call.
    void apply(int index, const filelist::EntrySnapshot& entry, RenameRecords& records);

private:
    void renameCaseOnly(int index, const Text& newName);
    void renameOther(int index, const Text& newName);
    // The old name to a temporary name, then to the new one, where the file system takes the
    // two spellings for one name.
    void renameThroughTemporary(int index, const Text& newName);
    // Bare names in the entry's folder; never replaces: the test hook, then the renamer.
    platform::RenameOutcome renameFile(const std::string& from, const std::string& to);
    // Where a batch cut short planned this very rename and both names hold the file it
    // journalled, the old name goes; true when the rename is thereby done.
    bool finishHalfRename();
    // Something other than a folder is there under the name, or a link of any kind.
    bool nameTaken(const std::string& name) const;
    void renamed(int index, const Text& newName);
    void failed(int index, TextView report, int error);
    // Opens the entry's folder unless it is the one open; false, with the reason in the
    // handle, when it cannot be opened.
    bool openFolder(const Text& folder);

    const UnfinishedRenames& m_unfinished;
    const RenameHook& m_beforeRename;
    RenameRecords* m_records = nullptr; // of the entry in hand
    platform::Renamer m_renamer;
    platform::FolderHandle m_folder;
    bool m_folderKnown = false;
    Text m_folderText;
    std::string m_folderBytes; // with the separator at the end, for the hook's paths
    std::string m_newName, m_oldName;
    filelist::EntrySnapshot m_read; // the entry read by the renamer, its room kept
    const filelist::EntrySnapshot* m_entry = nullptr; // the entry in hand
};

} // namespace morwick::operations
