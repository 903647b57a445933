#include "operations/JournalPlan.h"

#include "filelist/FileList.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>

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

// A batch this large has its old names looked at by a few threads at once: one look-up per
// entry is most of what the journal adds to an apply.
constexpr std::size_t ParallelFrom = 8192;
constexpr unsigned MostThreads = 8;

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

void readIdentities(std::vector<journal::PlanEntry>& entries, std::size_t first, std::size_t last) {
    platform::FolderHandle folder;
    const std::string* open = nullptr;
    for (std::size_t i = first; i < last; ++i) {
        journal::PlanEntry& planned = entries[i];
        // Entries of one folder mostly follow each other: it is opened once for them.
        if (!open || *open != planned.folder) {
            folder.open(planned.folder);
            open = &planned.folder;
        }
        readIdentity(folder, planned);
    }
}

void readIdentities(std::vector<journal::PlanEntry>& entries) {
    const std::size_t count = entries.size();
    const unsigned threads =
        count < ParallelFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads);
    const std::size_t chunk = (count + threads - 1) / threads;
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    std::size_t first = chunk; // this thread reads the first chunk
    try {
        for (; first < count; first += chunk)
            helpers.emplace_back([&entries, first, last = std::min(count, first + chunk)] {
                readIdentities(entries, first, last);
            });
    } catch (const std::system_error&) {
        // No thread to be had: this one reads the rest too.
    }
    readIdentities(entries, 0, std::min(chunk, count));
    if (first < count)
        readIdentities(entries, first, count);
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

JournalPlan planApply(const filelist::FileList& list) {
    JournalPlan plan;
    const int count = list.count();
    plan.place.assign(static_cast<std::size_t>(count), JournalPlan::NotPlanned);
    plan.entries.reserve(static_cast<std::size_t>(count));
    filelist::EntrySnapshot entry;
    filelist::FolderText folder; // the folder converted last, shared by the entries of a folder
    std::string folderBytes;
    for (int index = 0; index < count; ++index) {
        if (!list.snapshot(index, entry))
            continue;
        if (!text::isValidFileName(entry.name) || entry.name == entry.originalName)
            continue;
        journal::PlanEntry& planned = plan.entries.emplace_back();
        appendNameBytes(planned.oldName, entry.originalName);
        appendNameBytes(planned.newName, entry.name);
        if (planned.oldName == planned.newName) {
            plan.entries.pop_back();
            continue;
        }
        // Entries of one folder mostly follow each other: it is converted once for them.
        if (!folder || (entry.folder != folder && entry.folderText() != *folder)) {
            folder = entry.folder;
            folderBytes = text::toUtf8(text::includeSlash(entry.folderText()));
        }
        planned.folder = folderBytes;
        plan.place[static_cast<std::size_t>(index)] = plan.entries.size() - 1;
    }
    readIdentities(plan.entries);
    return plan;
}

JournalPlan planResolved(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                         int listCount) {
    JournalPlan journalPlan;
    journalPlan.place.assign(static_cast<std::size_t>(listCount), JournalPlan::NotPlanned);
    journalPlan.entries.reserve(plan.moves.size());
    for (const PlannedMove& move : plan.moves) {
        const PlanEntry& entry = entries[move.entry];
        std::size_t& place = journalPlan.place[static_cast<std::size_t>(entry.index)];
        if (place != JournalPlan::NotPlanned)
            continue; // a cycle's entry, out of its temporary name
        place = journalPlan.entries.size();
        journalPlan.entries.push_back({entry.folder, entry.oldName, entry.newName, 0, 0});
    }
    readIdentities(journalPlan.entries);
    return journalPlan;
}

} // namespace morwick::operations
