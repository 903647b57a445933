#pragma once

// The journal's plan of an apply: the entries whose files the run will rename, with the device
// and inode each old name has now, for the run to write (journal/BatchWriter.h) before its first
// rename.

#include "journal/JournalFormat.h"
#include "operations/RenamePlan.h"
#include "text/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace morwick::filelist {
class FileList;
}

namespace morwick::operations {

struct JournalPlan {
    // How many entries are planned.
    std::size_t planned = 0;
    // For each list entry, its place in the plan; NotPlanned for one the apply does not rename.
    std::vector<std::size_t> place;
    static constexpr std::size_t NotPlanned = static_cast<std::size_t>(-1);
    // The planned entries' journal lines (journal::appendEntryLine), in plan order, encoded
    // while planning, in blocks to be written one after the other.
    std::vector<std::string> lines;
};

// An entry is planned when its new name is a valid name whose bytes differ from the old name's,
// the same tests the apply makes before it renames. Device and inode are read relative to the
// entry's open folder without following a link, or from its listing where the run holds much of
// it (operations/OldNameIdentities.h); they stay 0 where the folder or the name cannot be read
// (the rename will fail there and say so). The list is planned in ranges on a few threads.
JournalPlan planApply(const filelist::FileList& list);

// The journal lines of a resolved apply's entries, each with the device and inode its old name
// has now, in the entries' order: made while the moves are planned, put in plan order after.
struct EntryLines {
    std::vector<std::string> blocks;     // the lines of consecutive entries, a block per range
    std::vector<std::string_view> lines; // each entry's own line, in its block
};

// Reads the identities as planApply does (a run of entries of one folder together) and encodes
// the lines, the entries in ranges on a few threads.
EntryLines encodeEntryLines(const std::vector<PlanEntry>& entries);

// The plan of a resolved apply: every entry the moves rename, once, in the order of its first
// move (a cycle's entry that turns through the temporary name comes first), with its line of
// lines (encodeEntryLines of entries). place is indexed by the list's index (PlanEntry::index),
// for listCount entries.
JournalPlan planResolved(const RenamePlan& plan, const std::vector<PlanEntry>& entries,
                         const EntryLines& lines, int listCount);

// The file-system bytes of a name: ASCII copied at once, the rest through text::toUtf8.
void appendNameBytes(std::string& out, TextView name);

} // namespace morwick::operations
