#pragma once

// The moves of one chain, cycle or case-only change of a resolved apply
// (operations/RenamePlan.h), as ResolvedApplyWorker makes them: one mover per thread, its own
// renamer and open folder; what it finds goes to a RenameRecords (operations/RenameRecords.h).

#include "operations/MoveEvents.h"
#include "operations/RenamePlan.h"
#include "operations/RenameRecords.h"
#include "platform/FolderHandle.h"
#include "platform/Rename.h"
#include "text/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

class ComponentMover {
public:
    // Called right before each rename on disk, with its source and target paths.
    using RenameHook = std::function<void(const std::string& from, const std::string& to)>;

    // list, hook and events (which may be null) must outlive the mover.
    ComponentMover(const filelist::FileList& list, const RenameHook& beforeRename,
                   MoveEvents* events)
        : m_list(list), m_beforeRename(beforeRename), m_events(events) {}

    void setEvents(MoveEvents* events) { m_events = events; }
    // Where the outcomes go from now on.
    void setRecords(RenameRecords& records) { m_records = &records; }

    // The moves of one component, from first up to its end; step is called once for each move
    // but the one to a temporary name. The index after the component.
    std::size_t run(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                    std::size_t first, const std::function<void()>& step);

    // The list entry's file fails with report.
    void failed(int index, TextView report, int error);

    bool openFolderText(const Text& folder);
    bool openFolderBytes(const std::string& folder);
    // With the separator at the end; the folder open or last tried.
    const std::string& folderBytes() const { return m_folderBytes; }
    // Something other than a folder is there under the name in the open folder.
    bool nameTaken(const std::string& name) const;

private:
    void moveDirect(const PlanEntry& entry, bool& broken);
    // Out of the temporary name: to the new name, else back to the old one, else the entry
    // follows its file to the temporary name.
    void moveFromTemporary(const PlanEntry& entry, const std::string& temporary, bool broken);
    // The case-only change, as the plain apply does it.
    void renameCaseOnly(const PlanEntry& entry);
    void renameThroughTemporary(const PlanEntry& entry);
    // Bare names in the open folder; never replaces: the test hook, the events, the renamer.
    platform::RenameOutcome renameFile(int index, const std::string& from, const std::string& to);
    platform::RenameOutcome respellFile(int index, const std::string& from, const std::string& to);
    void renamed(const PlanEntry& entry);
    void underTemporary(int index, const std::string& oldName, const std::string& temporary,
                        int error);

    const filelist::FileList& m_list;
    const RenameHook& m_beforeRename;
    MoveEvents* m_events;
    RenameRecords* m_records = nullptr;
    platform::Renamer m_renamer;
    platform::FolderHandle m_folder;
    bool m_folderKnown = false;
    Text m_folderText;
    std::string m_folderBytes; // with the separator at the end
};

} // namespace morwick::operations
