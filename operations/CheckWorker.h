#pragma once

// Checking the changes: what applying them would do, without touching the disk. Each entry's
// new name is looked up once in its folder (by a few threads at once in a long list); the list
// as a whole is then judged (CheckPlan.h)
// and every entry's report and state image tell the outcome. Names and the undo history stay
// as they are; like a search that only finds, the run leaves no undo step. A run stopped
// before its end leaves the reports as they were: an entry is judged only against the whole
// list.

#include "filelist/FileEntry.h"
#include "operations/CheckPlan.h"
#include "operations/ListWorker.h"
#include "text/Text.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace morwick::operations {

class CheckWorker : public ListWorker {
public:
    CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo);

protected:
    void prepare() override;
    void execute() override;

private:
    // One entry as read from the list: its fact, or the names to look up in its folder.
    struct Pending {
        CheckFact fact = CheckFact::TargetFree;
        bool toLookUp = false;
        bool caseOnly = false;
        std::int32_t error = 0;
        std::uint32_t folder = 0;
        std::string oldName, newName;
    };

    void readEntry(int index);
    // Looks up the new names of the pending entries from first to before last.
    void lookUpRange(std::size_t first, std::size_t last);
    // What is under the new name in the open folder.
    static CheckFact lookUp(int folder, const Pending& pending, std::int32_t& error);
    // The number of the entry's folder, given to each folder text once.
    std::uint32_t folderNumber(const filelist::EntrySnapshot& entry);

    CheckPlan m_plan;
    std::vector<Pending> m_pending;
    filelist::FolderText m_folderShared; // the folder numbered last, as the entries share it
    Text m_folderText;
    std::uint32_t m_folderNumber = 0;
    std::unordered_map<std::string, std::uint32_t> m_folderNumbers;
    std::vector<std::string> m_folderBytes; // by number, with the separator at the end
    filelist::EntrySnapshot m_entry;        // the entry in hand, its room kept from entry to entry
};

} // namespace morwick::operations
