#pragma once

// The order in which a batch of renames is done so that every entry whose new name is free once
// the batch is done ends under it: a chain (b to c, then a to b) goes from its free end back, a
// cycle (a and b swapped, a to b to c to a) passes one file through a temporary name of its
// folder. Pure: the disk is seen only through the callback that tells whether a name is taken.
//
// Names are compared by their file-system bytes within one folder. Entries that fail:
// - all those that want one new name in one folder (no entry is picked over the others);
// - one whose new name is taken by a file outside the batch (a case-only change counts as
//   outside: it keeps its name apart from the letter case), unless left to the rename (FreeEnds);
// - one whose new name is held by an entry that fails, and so on down its chain.
// Every other entry is planned, and nothing else fails.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morwick::operations {

struct PlanEntry {
    int index = 0;      // the list's index, carried through for the caller
    std::string folder; // the folder's bytes, the same text for every entry of the folder
    std::string oldName;
    std::string newName;
    bool caseOnly = false; // the names differ in letter case only: a rename of its own
};

enum class MoveKind { Direct, ToTemporary, FromTemporary, CaseOnly };

struct PlannedMove {
    std::size_t entry = 0; // into the planner's input
    MoveKind kind = MoveKind::Direct;
    // ToTemporary: old name to temporary; FromTemporary: temporary to new name.
    std::string temporary;
    bool endsComponent = false; // the last move of its chain, cycle or case-only change
};

struct RenamePlan {
    // Component by component, each in the order it must be done.
    std::vector<PlannedMove> moves;
    // Entries whose new name stays taken ("File allready exists"), in input order.
    std::vector<std::size_t> taken;
};

// True when the folder holds something other than a folder under name. For a large batch of
// several folders it is called from the planner's threads, one call at a time.
using NameTakenTest = std::function<bool(const std::string& folder, const std::string& name)>;

// Whether the planner asks about the new name of each chain's free end (an entry whose new name
// no entry of the batch holds). Untested, such a name taken outside the batch is left to the
// rename, which refuses it: the run fails that move and the rest of its chain as it goes, with the
// same outcome, and spares a look-up per entry. Temporary names are always asked about.
enum class FreeEnds { Tested, LeftToTheRename };

// Linear in the number of entries; a large batch's folders are planned side by side. Components
// come in the order of their first entry, the case-only changes first.
RenamePlan planRenames(const std::vector<PlanEntry>& entries, const NameTakenTest& taken,
                       FreeEnds freeEnds = FreeEnds::Tested);

} // namespace morwick::operations
