#include "operations/JournalPlan.h"

#include "filelist/FileList.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace morwick::operations {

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

namespace {

// The old name's device and inode, 0 where they cannot be read.
void readIdentity(const platform::FolderHandle& folder, journal::PlanEntry& planned) {
    planned.device = 0;
    planned.inode = 0;
    struct stat st;
    if (folder.isOpen() &&
        fstatat(folder.fd(), planned.oldName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        planned.device = st.st_dev;
        planned.inode = st.st_ino;
    }
}

} // namespace

JournalPlan planApply(const filelist::FileList& list) {
    JournalPlan plan;
    const int count = list.count();
    plan.place.assign(static_cast<std::size_t>(count), JournalPlan::NotPlanned);
    filelist::EntrySnapshot entry;
    platform::FolderHandle folder;
    Text folderText;
    bool folderKnown = false;
    std::string folderBytes;
    journal::PlanEntry planned;
    for (int index = 0; index < count; ++index) {
        if (!list.snapshot(index, entry))
            continue;
        if (!text::isValidFileName(entry.name) || entry.name == entry.originalName)
            continue;
        planned.oldName.clear();
        appendNameBytes(planned.oldName, entry.originalName);
        planned.newName.clear();
        appendNameBytes(planned.newName, entry.name);
        if (planned.oldName == planned.newName)
            continue;
        // Entries of one folder mostly follow each other: it is opened once for them.
        if (!folderKnown || entry.folderText() != folderText) {
            folderText = entry.folderText();
            folderBytes = text::toUtf8(text::includeSlash(folderText));
            folder.open(folderBytes);
            folderKnown = true;
        }
        planned.folder = folderBytes;
        readIdentity(folder, planned);
        plan.place[static_cast<std::size_t>(index)] = plan.entries.size();
        plan.entries.push_back(planned);
    }
    return plan;
}

JournalPlan planResolved(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                         int listCount) {
    JournalPlan journalPlan;
    journalPlan.place.assign(static_cast<std::size_t>(listCount), JournalPlan::NotPlanned);
    journalPlan.entries.reserve(plan.moves.size());
    platform::FolderHandle folder;
    const std::string* openFolder = nullptr;
    for (const PlannedMove& move : plan.moves) {
        const PlanEntry& entry = entries[move.entry];
        std::size_t& place = journalPlan.place[static_cast<std::size_t>(entry.index)];
        if (place != JournalPlan::NotPlanned)
            continue; // a cycle's entry, out of its temporary name
        // Moves of one folder mostly follow each other: it is opened once for them.
        if (!openFolder || *openFolder != entry.folder) {
            folder.open(entry.folder);
            openFolder = &entry.folder;
        }
        journal::PlanEntry planned;
        planned.folder = entry.folder;
        planned.oldName = entry.oldName;
        planned.newName = entry.newName;
        readIdentity(folder, planned);
        place = journalPlan.entries.size();
        journalPlan.entries.push_back(std::move(planned));
    }
    return journalPlan;
}

} // namespace morwick::operations
