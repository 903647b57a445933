#include "operations/JournalPlan.h"

#include "filelist/FileList.h"
#include "journal/InParts.h"
#include "operations/InRanges.h"
#include "operations/NameRuns.h"
#include "operations/OldNameIdentities.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>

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

// The planned entries of one range of the list: their lines in lines, and for each its place
// among them in place (numbered from 0 for the range). The entries of one folder that follow
// each other are gathered in room that is reused from folder to folder, so that a long list
// costs no allocation per entry.
std::size_t planRange(const filelist::FileList& list, int first, int last,
                      std::vector<std::size_t>& place, std::string& lines) {
    filelist::FolderText folder; // the folder converted last, shared by the entries of a folder
    std::string folderBytes;
    platform::FolderHandle handle;
    std::vector<journal::PlanEntry> gathered; // the open folder's, the first used of them
    std::size_t used = 0;
    std::size_t planned = 0;
    const auto encodeGathered = [&] {
        readOldNameIdentities(handle, gathered.data(), gathered.data() + used);
        for (std::size_t i = 0; i < used; ++i) {
            const journal::PlanEntry& entry = gathered[i];
            journal::appendEntryLine(lines, folderBytes, entry.oldName, entry.newName, entry.device,
                                     entry.inode);
        }
        used = 0;
    };
    readNameRuns(
        list, first, last,
        [&](int index, const ReadNames& read) {
            if (!read.listed || !text::isValidFileName(read.name) || read.name == read.originalName)
                return true;
            // Entries of one folder mostly follow each other: it is converted and opened once,
            // and their identities read together.
            if (!folder || (read.folder != folder && *read.folder != *folder)) {
                encodeGathered();
                folder = read.folder;
                folderBytes = text::toUtf8(text::includeSlash(*folder));
                handle.open(folderBytes);
            }
            if (used == gathered.size())
                gathered.emplace_back();
            journal::PlanEntry& entry = gathered[used];
            entry.oldName.clear();
            entry.newName.clear();
            appendNameBytes(entry.oldName, read.originalName);
            appendNameBytes(entry.newName, read.name);
            if (entry.oldName == entry.newName)
                return true;
            ++used;
            place[static_cast<std::size_t>(index)] = planned++;
            return true;
        },
        [](int) {});
    encodeGathered();
    return planned;
}

} // namespace

JournalPlan planApply(const filelist::FileList& list) {
    JournalPlan plan;
    const int count = list.count();
    plan.place.assign(static_cast<std::size_t>(count), JournalPlan::NotPlanned);
    const std::size_t ranges = threadsFor(static_cast<std::size_t>(count));
    std::vector<std::size_t> planned(ranges, 0);
    std::vector<std::pair<std::size_t, std::size_t>> bounds(ranges);
    plan.lines.resize(ranges);
    inRanges(static_cast<std::size_t>(count),
             [&](std::size_t range, std::size_t first, std::size_t last) {
                 bounds[range] = {first, last};
                 // The thread's own string, moved in whole (journal/InParts.h tells why).
                 std::string lines;
                 planned[range] = planRange(list, static_cast<int>(first), static_cast<int>(last),
                                            plan.place, lines);
                 plan.lines[range] = std::move(lines);
             });
    // Each range numbered its entries from 0: they follow those of the ranges before.
    for (std::size_t range = 0; range < ranges; ++range) {
        const std::size_t offset = plan.planned;
        plan.planned += planned[range];
        if (offset == 0)
            continue;
        for (std::size_t i = bounds[range].first; i < bounds[range].second; ++i)
            if (plan.place[i] != JournalPlan::NotPlanned)
                plan.place[i] += offset;
    }
    return plan;
}

EntryLines encodeEntryLines(const std::vector<PlanEntry>& entries) {
    EntryLines encoded;
    encoded.blocks.resize(threadsFor(entries.size()));
    encoded.lines.resize(entries.size());
    inRanges(entries.size(), [&](std::size_t range, std::size_t first, std::size_t last) {
        std::string block; // the thread's own (journal/InParts.h tells why)
        std::size_t bytes = 0;
        for (std::size_t i = first; i < last; ++i)
            bytes += entries[i].folder.size() + entries[i].oldName.size() +
                     entries[i].newName.size() + 50;
        block.reserve(bytes);
        std::vector<std::size_t> ends(last - first); // where each line ends in the block
        platform::FolderHandle folder;
        std::vector<journal::PlanEntry> gathered; // reused from folder to folder
        // Entries of one folder mostly follow each other: it is opened once for them, and
        // their identities read together.
        for (std::size_t at = first; at < last;) {
            const std::string& folderBytes = entries[at].folder;
            std::size_t used = 0;
            for (; at + used < last && entries[at + used].folder == folderBytes; ++used) {
                if (used == gathered.size())
                    gathered.emplace_back();
                gathered[used].oldName.assign(entries[at + used].oldName);
            }
            folder.open(folderBytes);
            readOldNameIdentities(folder, gathered.data(), gathered.data() + used);
            for (std::size_t i = 0; i < used; ++i) {
                const PlanEntry& entry = entries[at + i];
                journal::appendEntryLine(block, folderBytes, entry.oldName, entry.newName,
                                         gathered[i].device, gathered[i].inode);
                ends[at + i - first] = block.size();
            }
            at += used;
        }
        // The block is whole and in its place: its lines can be viewed.
        encoded.blocks[range] = std::move(block);
        const std::string_view placed = encoded.blocks[range];
        for (std::size_t i = first, begin = 0; i < last; ++i) {
            const std::size_t end = ends[i - first];
            encoded.lines[i] = placed.substr(begin, end - begin);
            begin = end;
        }
    });
    return encoded;
}

JournalPlan planResolved(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                         const EntryLines& lines, int listCount) {
    JournalPlan journalPlan;
    journalPlan.place.assign(static_cast<std::size_t>(listCount), JournalPlan::NotPlanned);
    std::vector<std::size_t> planned; // into entries, in the order of renaming
    planned.reserve(plan.moves.size());
    for (const PlannedMove& move : plan.moves) {
        std::size_t& place = journalPlan.place[static_cast<std::size_t>(entries[move.entry].index)];
        if (place != JournalPlan::NotPlanned)
            continue; // a cycle's entry, out of its temporary name
        place = planned.size();
        planned.push_back(move.entry);
    }
    journalPlan.planned = planned.size();
    journalPlan.lines = journal::encodeInParts(
        planned.size(), [&](std::size_t i) { return lines.lines[planned[i]].size(); },
        [&](std::string& block, std::size_t i) { block += lines.lines[planned[i]]; });
    return journalPlan;
}

} // namespace morwick::operations
