#pragma once

// Checking the changes: what applying them would do, without touching the disk. Each entry's
// new name is looked up once in its folder; the list as a whole is then judged (CheckPlan.h)
// and every entry's report and state image tell the outcome. Names and the undo history stay
// as they are; like a search that only finds, the run leaves no undo step. A run stopped
// before its end leaves the reports as they were: an entry is judged only against the whole
// list.

#include "filelist/FileEntry.h"
#include "operations/CheckPlan.h"
#include "operations/ListWorker.h"
#include "platform/FolderHandle.h"
#include "text/Text.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace morwick::operations {

class CheckWorker : public ListWorker {
public:
    CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo);

protected:
    void prepare() override;
    void execute() override;

private:
    void checkEntry(int index);
    // What is under the new name in the open folder.
    CheckFact lookUp(bool caseOnly, std::int32_t& error) const;
    // Opens the entry's folder unless it is the one open and gives its number; false, with
    // the reason in the handle, when it cannot be opened.
    bool openFolder(const filelist::EntrySnapshot& entry);

    CheckPlan m_plan;
    platform::FolderHandle m_folder;
    filelist::FolderText m_folderShared; // the folder open, as the entries share it
    Text m_folderText;
    std::uint32_t m_folderNumber = 0;
    std::unordered_map<std::string, std::uint32_t> m_folderNumbers;
    std::string m_newName, m_oldName;
    filelist::EntrySnapshot m_entry; // the entry in hand, its room kept from entry to entry
};

} // namespace morwick::operations
