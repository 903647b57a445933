#include "operations/JournalPlan.h"

#include "filelist/FileList.h"
#include "operations/InRanges.h"
#include "operations/OldNameIdentities.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>
#include <array>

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

// Entries of one folder mostly follow each other: it is opened once for them, and their
// identities read together.
void readIdentities(std::vector<journal::PlanEntry>& entries, std::size_t first, std::size_t last) {
    platform::FolderHandle folder;
    while (first < last) {
        std::size_t end = first + 1;
        while (end < last && entries[end].folder == entries[first].folder)
            ++end;
        folder.open(entries[first].folder);
        readOldNameIdentities(folder, entries.data() + first, entries.data() + end);
        first = end;
    }
}

// The planned entries of one range of the list, with their list indexes.
struct PlanPiece {
    std::vector<journal::PlanEntry> entries;
    std::vector<int> indexes;
    std::string lines;
};

// What the plan needs of an entry, copied in one short hold of the list's lock for a run of
// entries, so that threads planning side by side seldom wait for each other.
struct ReadNames {
    Text name;
    Text originalName;
    filelist::FolderText folder;
    bool listed = false;
};
// Measured, runs of a few hundred entries hand the lock over least often; a range of few entries
// takes shorter runs, so that its threads do not start one after the other.
constexpr int LongestRun = 512;
constexpr int ShortestRun = 64;

void planRange(const filelist::FileList& list, int first, int last, PlanPiece& piece) {
    std::array<ReadNames, LongestRun> run;
    const int runLength = std::clamp((last - first) / 16, ShortestRun, LongestRun);
    filelist::FolderText folder; // the folder converted last, shared by the entries of a folder
    std::string folderBytes;
    platform::FolderHandle handle;
    std::size_t unread = 0; // the first entry of the open folder
    // The entries complete with their identities are encoded here too, on this thread.
    const auto readIdentities = [&] {
        readOldNameIdentities(handle, piece.entries.data() + unread,
                              piece.entries.data() + piece.entries.size());
        for (; unread < piece.entries.size(); ++unread)
            journal::appendEntryLine(piece.lines, piece.entries[unread]);
    };
    for (int runFirst = first; runFirst < last; runFirst += runLength) {
        const int runLast = std::min(last, runFirst + runLength);
        for (ReadNames& read : run)
            read.listed = false;
        list.readEntries(runFirst, runLast, [&](int index, const filelist::EntryView& e) {
            ReadNames& read = run[static_cast<std::size_t>(index - runFirst)];
            read.name.assign(e.name);
            read.originalName.assign(e.originalName);
            if (e.folder != read.folder)
                read.folder = e.folder;
            read.listed = true;
        });
        for (int index = runFirst; index < runLast; ++index) {
            const ReadNames& read = run[static_cast<std::size_t>(index - runFirst)];
            if (!read.listed || !text::isValidFileName(read.name) || read.name == read.originalName)
                continue;
            // Entries of one folder mostly follow each other: it is converted and opened once,
            // and their identities read together.
            if (!folder || (read.folder != folder && *read.folder != *folder)) {
                readIdentities();
                folder = read.folder;
                folderBytes = text::toUtf8(text::includeSlash(*folder));
                handle.open(folderBytes);
            }
            journal::PlanEntry& planned = piece.entries.emplace_back();
            appendNameBytes(planned.oldName, read.originalName);
            appendNameBytes(planned.newName, read.name);
            if (planned.oldName == planned.newName) {
                piece.entries.pop_back();
                continue;
            }
            planned.folder = folderBytes;
            piece.indexes.push_back(index);
        }
    }
    readIdentities();
}

} // namespace

JournalPlan planApply(const filelist::FileList& list) {
    JournalPlan plan;
    const int count = list.count();
    plan.place.assign(static_cast<std::size_t>(count), JournalPlan::NotPlanned);
    std::vector<PlanPiece> pieces(threadsFor(static_cast<std::size_t>(count)));
    inRanges(static_cast<std::size_t>(count),
             [&](std::size_t range, std::size_t first, std::size_t last) {
                 planRange(list, static_cast<int>(first), static_cast<int>(last), pieces[range]);
             });
    std::size_t planned = 0;
    for (const PlanPiece& piece : pieces)
        planned += piece.entries.size();
    plan.entries.reserve(planned);
    plan.lines.reserve(pieces.size());
    for (PlanPiece& piece : pieces) {
        plan.lines.push_back(std::move(piece.lines));
        for (std::size_t i = 0; i < piece.entries.size(); ++i) {
            plan.place[static_cast<std::size_t>(piece.indexes[i])] = plan.entries.size();
            plan.entries.push_back(std::move(piece.entries[i]));
        }
    }
    return plan;
}

JournalPlan planResolved(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                         int listCount) {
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
    journalPlan.entries.resize(planned.size());
    inRanges(planned.size(), [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const PlanEntry& entry = entries[planned[i]];
            journalPlan.entries[i] = {entry.folder, entry.oldName, entry.newName, 0, 0};
        }
        readIdentities(journalPlan.entries, first, last);
    });
    return journalPlan;
}

} // namespace morwick::operations
